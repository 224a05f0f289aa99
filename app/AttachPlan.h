#pragma once
// The program's two windows joined: the main form reports its calculations, the plan follows them.

namespace vorek {

class PlanLink;
class TVorekF;

// Attaches the plan to the form: Ctrl+G and the panel's context menu open it (leaving the
// calculate button and the result panels in sight), the result panels' tooltips name the way to
// it, and every calculation of the form reaches it; «Перенести в главное окно» in the plan puts its
// what-if into the form's fields and calculates. The link belongs to the form.
PlanLink* AttachPlan(TVorekF& form);

} // namespace vorek
