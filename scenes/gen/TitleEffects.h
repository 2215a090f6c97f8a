// The title screen's effects: the pulsing glow ring behind Play, the logo
// that the title canvas copies in from a template and fades in, the two-card
// "how to play" with its arrows, and the object that carries `cash`.
#pragma once
#include "Components.h"
#include "SceneWriter.h"

namespace scenegen::title {

/// A light-blue ring around a button of `size` at `pos` under `canvas`,
/// pulsing (`play`). Add it before the button so that it is drawn behind it.
int playGlow(SceneWriter& w, int canvas, V2 pos, V2 size);
/// The logo: a top-level template "logo" with its white emblem (fading in,
/// `hyousitouka`), copied under `canvas` when the screen starts (`canvasfirst`
/// on the canvas).
void logo(SceneWriter& w, int canvas);
/// "howto": two panels, "Tap to throw a ball" and "Drag to turn the view.
/// Drop every block off the table", with arrows between them (`yazirushi`).
int howToPlay(SceneWriter& w, int canvas, V2 pos);
/// The object that carries `cash`.
int cashHolder(SceneWriter& w);

}  // namespace scenegen::title
