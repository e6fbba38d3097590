#pragma once
// The in-class behaviour states (focused, dozing, passing notes...) that the card lesson's
// controller loads from the state table. The state and its enumerations are the students' own
// (their seats hold one each); this is where the lessons find them.
#include "students/StudentStat.h"
