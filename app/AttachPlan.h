#pragma once
// The program's two windows joined: the main form reports its calculations, the plan follows them.

#include "app/PlanLink.h"

namespace vorek {

class TVorekF;

// Attaches the plan to the form: Ctrl+G and the panel's context menu open it (leaving the
// calculate button and the result panels in sight), the result panels' tooltips name the way to
// it, and every calculation of the form reaches it; «Перенести в главное окно» in the plan puts its
// what-if into the form's fields and calculates. The link belongs to the form; the plan window
// comes from source when it first opens (the program loads it from its library, PlanLibrary.h;
// the tests take LinkedPlanFactory).
PlanLink* AttachPlan(TVorekF& form, PlanSource source);

} // namespace vorek
