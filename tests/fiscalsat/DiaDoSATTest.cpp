// The SAT CF-e ended in São Paulo on 1 January 2026: this program's tests make and issue CF-e as
// the shops did before, on a day of 2025, and the program runs on that day's clock. The refusal of
// a CF-e from 2026 on is tested where the clock is the real one (tests/invoicing).
#include "support/RelogioDoProcesso.h"

namespace {
[[maybe_unused]] const bool kDiaDoSATNoRelogio = RelogioDoProcesso::ProgramaEm(EmSaoPaulo(2025, 6, 2, 10, 0));
} // namespace
