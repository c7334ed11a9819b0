#pragma once
// The window on the purchase page with a model list of two models, from a well-behaved service,
// and probe workers for workLock.
#include "tests/hardening/hostile_service.h"
#include "tests/hardening/lock_probes.h"
#include "tests/hardening/window_changes.h"
#include "tests/support/program_window.h"

namespace quorrin::hardening {

class LockTestWindow : public test::ProgramWindow {
 protected:
  void SetUp() override {
    useSharedProgram(service_.origin());
    choose("组合框_品牌", 3);
    choose("组合框_车系", 1);
    showPage(1);
  }

  HostileService service_;
  LockProbes probes_;
};

}  // namespace quorrin::hardening
