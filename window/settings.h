#pragma once
// What the program keeps between runs, in the user's configuration folder
// ($XDG_CONFIG_HOME/quorrin/quorrin.ini). Plain C++: handlers include this, never Qt.

namespace quorrin {

// The rule set chosen last: 0 ("V1.3 规则") when none was kept or the kept value is unknown.
int storedRuleSet();
void storeRuleSet(int ruleSet);

}  // namespace quorrin
