/*
 * Keeps the chosen rule set under one key of the user's INI settings. Reading falls back to 0 when
 * the value is missing, not an integer, or outside 0..1, so a stored 5 reads as 0.
 */
#include "window/settings.h"

#include <QSettings>

namespace quorrin {

namespace {

constexpr char kRuleSetKey[] = "calculator/ruleSet";
constexpr int kRuleSetCount = 2;

QSettings userSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, "quorrin", "quorrin");
}

}  // namespace

int storedRuleSet() {
  bool read = false;
  const int ruleSet = userSettings().value(kRuleSetKey, 0).toInt(&read);
  return read && ruleSet >= 0 && ruleSet < kRuleSetCount ? ruleSet : 0;
}

void storeRuleSet(int ruleSet) {
  QSettings settings = userSettings();
  settings.setValue(kRuleSetKey, ruleSet);
  // Written through at once rather than when the settings object goes away.
  settings.sync();
}

}  // namespace quorrin
