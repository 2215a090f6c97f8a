// The pieces of the page screens: a page scene's stage slot, with its plates,
// overlays, labels and their fade-ins, and the page-select scene's tiles on
// two pages of a page scroll.
#pragma once
#include <vector>

#include "Components.h"
#include "SceneWriter.h"
#include "game/progress/SceneNames.h"

namespace scenegen::pages {

inline constexpr int kSlots = game::kStagesPerPage;
inline constexpr V2 kSlotSize{160, 160};

/// Where slot `slot` (1 … 15) sits in the page's slot group: three columns, five rows.
V2 slotPlace(int slot);

struct SlotObjects {
  int slot = 0;
  int plate = 0;  ///< the locked plate
  int stage = 0;  ///< the stage object: the stage button
  int mark = 0;   ///< the cleared mark, inactive
  int ring = 0;   ///< the cleared mark's ring round the slot
};

/// Stage slot `slot` showing `stage` under `parent`, at its place:
///   Locked   a plate with a light face, a grey lock icon (locked overlay)
///            and the stage number in grey (grey label) on the face; what a
///            locked slot shows
///   Stage    the stage button (`load` bound) with a white frame (playable
///            overlay) and the stage number in white (white label) on a dark
///            disc; it hides Locked when it is active
///   Cleared  the cleared mark, a cyan frame over the button (cleared
///            overlay), with a ring round the whole slot
/// The plates, the face, the disc and the ring carry no fade-in (the page's
/// theme colours the plates and the ring); every overlay and label carries
/// its slot's.
SlotObjects stageSlot(SceneWriter& w, int parent, int slot, int stage, const std::vector<Binding>& load);

/// The page-select tiles under `parent`: "Pages", a horizontal page scroll
/// whose content "Content" holds two pages "Cell1" and "Cell2" of six tiles
/// "Page1" … "Page12"; tile k opens page k through `flow`'s scene_toStage
/// and shows the stages it lists and the clear points that open it.
int pageTiles(SceneWriter& w, int parent, int flow, V2 pos);

}  // namespace scenegen::pages
