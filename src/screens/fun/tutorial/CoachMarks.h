#pragma once

#include "engine/base/Callback.h"

namespace virelle {

class DisplayObject;
class Group;
class Ui;

/// Hints that dim the screen around one thing. Each is added to a scene's view.
namespace coachMarks {

/// A speech bubble beside the songbook button. A tap anywhere closes it.
void explainSongbook(Group& view, Ui& ui, DisplayObject& button, Action onClosed);
/// A hand that points at the target, for as long as the view lasts.
void pointAt(Group& view, DisplayObject& target);

} // namespace coachMarks

} // namespace virelle
