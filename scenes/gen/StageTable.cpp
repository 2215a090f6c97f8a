// The stage table: one row per stage scene "shot1" to "shot180".
//
// Each row gives the cube count N (the number of blocks, tagged "fall1" to
// "fallN", which also picks the stage controller class), the edition of that
// controller (`stacktoppleNfall` for the first, `stacktopplefallN_2` for the
// second), the ball count, the structure (see Structures.h) and the props
// (see Props.h). Movers stand in about one stage in four from stage 31, each
// class in two stages or more; spinners in about one in eight from 46;
// invisible supports in about one in ten from 61. A platform's rider is a
// counted cube, so its stage's structure holds N - 1 blocks, and it rides
// only on second-edition stages (a carried rider never reads exactly zero
// velocity, which the first edition's game over waits for). Cube counts
// never decrease from one stage to the next: 3 stages for each count from 1 to
// 20, then 4 for each from 21 to 50, the editions alternating within a count,
// so every one of the 100 controller classes carries at least one stage.
// Ball counts start from 3 for up to 3 cubes and ceil(0.4 N) + 2 above, raised
// where a player who aims each ball at the lowest block still standing needs
// more: the most balls that player throws when it waits 1.25, 1.5 or 1.75 s
// between them, plus a fifth of that and at least two (the scene tests play
// every stage that way, leading a moving block;
// StagePlay.DISABLED_PrintBallsTheAimingPlayerNeeds prints those counts).
// Tables are only a little larger than their structures, so knocked blocks go
// over the edge.
#include "StageTable.h"

namespace scenegen {

namespace {
// Short names for the two editions, so that a table row states its edition in one word. They sit
// in the unnamed namespace, which keeps such general names private to this file and clear of any
// other First or Second in scenegen. The first edition takes one stage of every count up to 20 and
// two of every count from 21 on, 80 rows in all. None of those rows may carry a platform rider.
constexpr Edition First = Edition::First;
// The second edition opens every cube count and takes two of its stages: the order is Second,
// First, Second up to 20 cubes, and Second, First, Second, First from 21. That makes 100 rows, and
// a rider can stand only on these. Turning such a row to First therefore also means checking its
// mover: a structure one block short of the cube count shows that the platform carries the missing
// cube.
constexpr Edition Second = Edition::Second;
}  // namespace

// Row i holds stage i + 1, with no gaps or repeats, so a stage can be read by index: stage 62 is
// element 61. The stage number is also stored in the row, because the milestone and review
// additions choose by it: the row numbered 30 gets both "analy30" and "review" on its clear
// screen. A row that moves must have its number changed with it, or the index and the number
// disagree. Nothing here checks that, nor the cube counts, and a malformed structure text shows up
// only when buildStructure parses it and throws std::invalid_argument.
const std::vector<StageRow>& stageTable() {
  // The values fill StageRow in its declared order, so swapping stage with cubes, or structure
  // with props, still compiles. The cube count must equal the blocks the structure lays, plus one
  // for a rider. A pyramid r has r(r + 1) / 2 blocks, tiers k has k(k + 2), a gate 3, and a wall
  // alternates w and w + 1 per row. Stage 47, "wall 5 3", gives 5 + 6 + 5 = 16; stage 62, "pyramid
  // 4 / tower 4 + tower 4 + tower 3", gives 10 + 11 = 21; stage 31 lays 4 + 3 + 3 = 10 for 11
  // cubes, its rider being the eleventh.
  static const std::vector<StageRow> rows = {
    // stage  N  edition balls structure, props
    {  1,  1, Second,   3, "tower 1", ""},
    {  2,  1, First,    3, "tower 1", ""},
    {  3,  1, Second,   3, "tower 1", ""},
    {  4,  2, Second,   4, "line 2", ""},
    {  5,  2, First,    4, "tower 2", ""},
    {  6,  2, Second,   4, "row 2 8", ""},
    {  7,  3, Second,   4, "tower 2 + tower 1", ""},
    {  8,  3, First,    5, "pyramid 2", ""},
    {  9,  3, Second,   5, "wall 3 1", ""},
    { 10,  4, Second,   4, "tower 2 + tower 2", ""},
    { 11,  4, First,    6, "wall 4 1", ""},
    { 12,  4, Second,   6, "gate 5 + tower 1", ""},
    { 13,  5, Second,   7, "bridge 2", ""},
    { 14,  5, First,    7, "row 5 7", ""},
    { 15,  5, Second,   6, "tower 3 + tower 2", ""},
    { 16,  6, Second,   8, "line 6", ""},
    { 17,  6, First,    6, "tower 3 + tower 3", ""},
    { 18,  6, Second,   7, "pyramid 3", ""},
    { 19,  7, Second,   8, "tower 2 + tower 3 + tower 2", ""},
    { 20,  7, First,    8, "pyramid 3 + tower 1", ""},
    { 21,  7, Second,   5, "wall 2 3", ""},
    { 22,  8, Second,   9, "tower 3 + tower 3 + tower 2", ""},
    { 23,  8, First,   10, "wall 8 1", ""},
    { 24,  8, Second,   7, "planks 5 4 + gate 8", ""},
    { 25,  9, Second,  11, "tiers 2 + tower 1", ""},
    { 26,  9, First,   11, "row 9 10", ""},
    { 27,  9, Second,  10, "tower 3 + tower 3 + tower 3", ""},
    { 28, 10, Second,  12, "tower 1 + line 8 + tower 1", ""},
    { 29, 10, First,    8, "tower 3 + tower 4 + tower 3", ""},
    { 30, 10, Second,   8, "pyramid 4", ""},
    { 31, 11, Second,   9, "tower 4 + tower 3 + tower 3", "cubemovenot front"},
    { 32, 11, First,   12, "pyramid 4 + tower 1", ""},
    { 33, 11, Second,   9, "wall 5 2", ""},
    { 34, 12, Second,   7, "tower 4 + tower 4 + tower 4", ""},
    { 35, 12, First,    7, "wall 2 5", "cubemoveshita right"},
    { 36, 12, Second,  11, "planks 6 7 + gate 2 + row 3 6", ""},
    { 37, 13, Second,  15, "tiers 2 + bridge 2", ""},
    { 38, 13, First,   17, "row 10 4 + pyramid 2", ""},
    { 39, 13, Second,  12, "tower 3 + tower 3 + tower 3 + tower 3", "cubemovey left"},
    { 40, 14, Second,  17, "tower 3 + line 8 + tower 3", ""},
    { 41, 14, First,   10, "tower 3 + tower 4 + tower 4 + tower 3", ""},
    { 42, 14, Second,  16, "tower 2 + pyramid 4 + tower 2", ""},
    { 43, 15, Second,  11, "tower 4 + tower 4 + tower 4 + tower 3", "cubemovehidari front"},
    { 44, 15, First,   10, "pyramid 5", ""},
    { 45, 15, Second,   8, "wall 2 6", ""},
    { 46, 16, Second,  11, "tower 4 + tower 4 + tower 4 + tower 4", "rorate above"},
    { 47, 16, First,    9, "wall 5 3", "cubemoveuey right"},
    { 48, 16, Second,  20, "row 10 5 + pyramid 3", ""},
    { 49, 17, Second,  15, "tower 1 + tiers 3 + tower 1", ""},
    { 50, 17, First,   17, "tower 4 + line 8 + tower 5", ""},
    { 51, 17, Second,  16, "tower 3 + tower 4 + tower 3 + tower 3 + tower 3", "cubemovenot2 front"},
    { 52, 18, Second, 16, "tower 5 + line 8 + tower 5", ""},
    { 53, 18, First,  10, "tower 4 + tower 5 + tower 5 + tower 4", ""},
    { 54, 18, Second, 11, "tower 1 + pyramid 5 + tower 2", "rotatemawaru right"},
    { 55, 19, Second, 11, "tower 5 + tower 5 + tower 5 + tower 4", "cubemoveseihoukei"},
    { 56, 19, First,  12, "tower 2 + pyramid 5 + tower 2", ""},
    { 57, 19, Second, 11, "wall 6 3", ""},
    { 58, 20, Second, 12, "tower 5 + tower 5 + tower 5 + tower 5", ""},
    { 59, 20, First,  10, "wall 2 8", "cubemovemigi front"},
    { 60, 20, Second, 17, "tower 1 + wall 3 2 + pyramid 4 + tower 2", ""},
    { 61, 21, Second, 20, "tiers 3 + bridge 2 + tower 1", ""},
    { 62, 21, First,  11, "pyramid 4 / tower 4 + tower 4 + tower 3", "rotatemawaru1 above"},
    { 63, 21, Second, 11, "wall 3 5 + pyramid 2", "cubemovenottate right"},
    { 64, 21, First,  12, "tower 4 + tower 4 + tower 5 + tower 4 + tower 4", "supports 3"},
    { 65, 22, Second, 16, "wall 5 3 + pyramid 3", ""},
    { 66, 22, First,  11, "pyramid 4 / tower 4 + tower 4 + tower 4", ""},
    { 67, 22, Second, 12, "row 10 4 / tower 1 + pyramid 4 + tower 1", "cubemovezyouge left"},
    { 68, 22, First,  14, "tower 4 + tower 5 + tower 5 + tower 4 + tower 4", "supports 2 4"},
    { 69, 23, Second, 12, "row 10 6 / tower 1 + pyramid 4 + tower 2", ""},
    { 70, 23, First,  12, "tower 4 + tower 5 + tower 5 + tower 5 + tower 4", "rorate left"},
    { 71, 23, Second, 12, "pyramid 6 + tower 1", "cubemoveupdown right"},
    { 72, 23, First,  17, "wall 3 2 + pyramid 5 + tower 1", ""},
    { 73, 24, Second, 15, "tower 1 + pyramid 6 + tower 2", ""},
    { 74, 24, First,  12, "wall 3 7", ""},
    { 75, 24, Second, 14, "wall 3 5 + pyramid 3 + tower 1", "cubemuvetateue left"},
    { 76, 24, First,  12, "pyramid 4 / tower 3 + tower 4 + tower 4 + tower 3", "supports 1"},
    { 77, 25, Second, 12, "tiers 4 + tower 1", ""},
    { 78, 25, First,  17, "wall 3 4 + pyramid 4 + tower 1", "rotatemawaru above"},
    { 79, 25, Second, 14, "pyramid 5 / tower 3 + tower 3 + tower 3", "cubemovey2 left"},
    { 80, 25, First,  12, "wall 3 3 / tiers 3", ""},
    { 81, 26, Second, 17, "wall 3 3 + pyramid 5 + tower 1", ""},
    { 82, 26, First,  13, "pyramid 5 / tower 4 + tower 4 + tower 3", ""},
    { 83, 26, Second, 13, "row 10 5 / pyramid 5 + tower 1", "cubemovehidari front"},
    { 84, 26, First,  15, "tower 4 + tower 4 + tower 5 + tower 5 + tower 4 + tower 4", "supports 3 4"},
    { 85, 27, Second, 13, "wall 2 5 / tiers 3", ""},
    { 86, 27, First,  13, "gate 5 + gate 6 / wall 3 6", "rotatemawaru1 right"},
    { 87, 27, Second, 17, "pyramid 6 + tower 2 + tower 3", "cubemovenot front"},
    { 88, 27, First,  18, "tower 1 + tiers 4 + tower 2", ""},
    { 89, 28, Second, 16, "pyramid 7", ""},
    { 90, 28, First,  14, "wall 3 8", ""},
    { 91, 28, Second, 15, "wall 4 5 + pyramid 3", "cubemoveshita left"},
    { 92, 28, First,  14, "pyramid 5 / tower 3 + tower 4 + tower 3 + tower 3", "supports 2"},
    { 93, 29, Second, 15, "tower 2 + tiers 4 + tower 3", ""},
    { 94, 29, First,  16, "wall 4 4 + pyramid 4 + tower 1", "rorate above"},
    { 95, 29, Second, 16, "pyramid 5 / tower 3 + tower 4 + tower 3 + tower 3", "cubemovey right"},
    { 96, 29, First,  14, "wall 3 4 / tiers 3", ""},
    { 97, 30, Second, 15, "pyramid 5 / tower 4 + tower 4 + tower 4 + tower 3", ""},
    { 98, 30, First,  14, "wall 2 6 / tiers 3", ""},
    { 99, 30, Second, 15, "row 10 6 / tower 2 + pyramid 5 + tower 3", "cubemoveuey front"},
    {100, 30, First,  17, "tower 6 + tower 6 + tower 6 + tower 6 + tower 6", "supports 1 5"},
    {101, 31, Second, 15, "wall 5 3 / tiers 3", "cubemoveseihoukei"},
    {102, 31, First,  15, "gate 7 + gate 8 / wall 8 3", "rotatemawaru left"},
    {103, 31, Second, 17, "pyramid 7 + tower 2", "cubemovenot2 front"},
    {104, 31, First,  18, "tower 3 + tiers 4 + tower 4", ""},
    {105, 32, Second, 18, "tower 2 + pyramid 7 + tower 2", ""},
    {106, 32, First,  15, "wall 6 5", ""},
    {107, 32, Second, 18, "tower 1 + wall 5 5 + pyramid 2 + tower 1", "cubemovemigi front"},
    {108, 32, First,  15, "pyramid 5 / tower 3 + tower 4 + tower 4 + tower 3 + tower 3", "supports 1"},
    {109, 33, Second, 22, "tower 4 + tiers 4 + tower 3 + tower 2", ""},
    {110, 33, First,  18, "wall 5 4 + pyramid 4 + tower 1", "rotatemawaru1 above"},
    {111, 33, Second, 16, "pyramid 5 / tower 4 + tower 5 + tower 4 + tower 4", "cubemovenottate left"},
    {112, 33, First,  16, "wall 4 4 / tiers 3", ""},
    {113, 34, Second, 16, "pyramid 5 / tower 5 + tower 5 + tower 5 + tower 4", ""},
    {114, 34, First,  16, "wall 6 3 / tiers 3", ""},
    {115, 34, Second, 21, "row 10 2 / tower 1 + pyramid 6 + tower 2", "cubemovezyouge right"},
    {116, 34, First,  21, "tower 5 + tower 6 + tower 6 + tower 6 + tower 6 + tower 5", "supports 2 5"},
    {117, 35, Second, 16, "wall 2 8 / tiers 3", ""},
    {118, 35, First,  16, "gate 9 + gate 10 / wall 3 8 + tower 1", "rorate right"},
    {119, 35, Second, 16, "pyramid 7 + pyramid 3", "cubemoveupdown left"},
    {120, 35, First,  22, "wall 3 2 + pyramid 7", ""},
    {121, 36, Second, 18, "pyramid 8", ""},
    {122, 36, First,  17, "wall 4 8", ""},
    {123, 36, Second, 20, "tower 2 + wall 3 5 + pyramid 5 + tower 2", "cubemuvetateue right"},
    {124, 36, First,  17, "pyramid 6 / tower 4 + tower 4 + tower 4 + tower 3", ""},
    {125, 37, Second, 22, "wall 5 3 + pyramid 6", "supports 2"},
    {126, 37, First,  17, "pyramid 6 / tower 4 + tower 4 + tower 4 + tower 4", "rotatemawaru above"},
    {127, 37, Second, 17, "wall 3 5 + tower 4 / tiers 3", "cubemovey2 right"},
    {128, 37, First,  20, "row 10 5 / pyramid 6 + pyramid 3", ""},
    {129, 38, Second, 22, "wall 3 3 + pyramid 7", ""},
    {130, 38, First,  18, "pyramid 6 / tower 3 + tower 4 + tower 4 + tower 3 + tower 3", ""},
    {131, 38, Second, 18, "row 10 3 / pyramid 7", "cubemovehidari front"},
    {132, 38, First,  22, "tower 5 + tower 5 + tower 6 + tower 6 + tower 6 + tower 5 + tower 5", ""},
    {133, 39, Second, 18, "wall 3 7 / tiers 3", ""},
    {134, 39, First,  18, "gate 4 + gate 5 / wall 5 6", "rotatemawaru1 left"},
    {135, 39, Second, 18, "pyramid 8 + tower 2", "cubemovenot front"},
    {136, 39, First,  18, "pyramid 6 / tower 4 + tower 5 + tower 5 + tower 4", ""},
    {137, 40, Second, 22, "tower 2 + pyramid 8 + tower 2", ""},
    {138, 40, First,  18, "wall 6 6 + tower 1", ""},
    {139, 40, Second, 18, "pyramid 6 / tower 5 + tower 5 + tower 5 + tower 4", "cubemoveseihoukei"},
    {140, 40, First,  18, "wall 5 3 / tiers 4", ""},
    {141, 41, Second, 19, "pyramid 6 / tower 5 + tower 5 + tower 5 + tower 5", ""},
    {142, 41, First,  19, "wall 3 5 / tiers 4", "rorate above"},
    {143, 41, Second, 19, "row 10 5 / pyramid 7 + tower 2", "cubemovey left"},
    {144, 41, First,  19, "gate 7 + gate 8 / wall 8 4 + tower 1", ""},
    {145, 42, Second, 19, "pyramid 6 / tower 4 + tower 4 + tower 5 + tower 4 + tower 4", ""},
    {146, 42, First,  19, "wall 4 4 / tiers 4", ""},
    {147, 42, Second, 19, "row 10 4 / tower 2 + pyramid 7 + tower 2", "cubemoveshita right"},
    {148, 42, First,  22, "tower 7 + tower 7 + tower 7 + tower 7 + tower 7 + tower 7", "supports 3"},
    {149, 43, Second, 20, "wall 6 3 / tiers 4", ""},
    {150, 43, First,  20, "gate 6 + gate 7 / wall 7 5", "rotatemawaru right"},
    {151, 43, Second, 20, "wall 8 5", "cubemovenot2 front"},
    {152, 43, First,  22, "pyramid 6 / tower 4 + tower 5 + tower 5 + tower 4 + tower 4", ""},
    {153, 44, Second, 20, "wall 5 8", ""},
    {154, 44, First,  20, "pyramid 6 / tower 4 + tower 5 + tower 5 + tower 5 + tower 4", ""},
    {155, 44, Second, 20, "wall 2 8 / tiers 4", "cubemoveuey left"},
    {156, 44, First,  22, "row 10 3 / pyramid 7 + pyramid 3", ""},
    {157, 45, Second, 20, "pyramid 6 / tower 5 + tower 5 + tower 5 + tower 5 + tower 4", ""},
    {158, 45, First,  20, "wall 3 6 / tiers 4", "rotatemawaru1 above"},
    {159, 45, Second, 20, "wall 3 5 + pyramid 6 + tower 6", "cubemovenottate right"},
    {160, 45, First,  28, "row 10 2 / pyramid 7 + pyramid 3 + tower 1", ""},
    {161, 46, Second, 21, "pyramid 6 / tower 5 + tower 5 + tower 5 + tower 5 + tower 5", ""},
    {162, 46, First,  21, "wall 4 5 / tiers 4", ""},
    {163, 46, Second, 21, "row 10 5 / pyramid 8", "cubemovemigi front"},
    {164, 46, First,  24, "tower 6 + tower 7 + tower 7 + tower 7 + tower 7 + tower 6 + tower 6", "supports 1 7"},
    {165, 47, Second, 21, "wall 4 5 + tower 1 / tiers 4", ""},
    {166, 47, First,  21, "gate 8 + gate 9 / tower 1 + wall 6 6 + tower 1", "rorate left"},
    {167, 47, Second, 21, "pyramid 9 + tower 1", "cubemoveupdown right"},
    {168, 47, First,  21, "pyramid 7 / tower 5 + tower 5 + tower 5 + tower 4", ""},
    {169, 48, Second, 23, "tower 1 + pyramid 9 + tower 2", ""},
    {170, 48, First,  22, "tower 1 + wall 6 7 + tower 2", ""},
    {171, 48, Second, 24, "pyramid 7 / tower 5 + tower 5 + tower 5 + tower 5", "cubemovezyouge front"},
    {172, 48, First,  22, "wall 3 7 / tiers 4", ""},
    {173, 49, Second, 22, "pyramid 7 / tower 4 + tower 4 + tower 5 + tower 4 + tower 4", ""},
    {174, 49, First,  22, "wall 8 3 / tiers 4", "rotatemawaru above"},
    {175, 49, Second, 32, "row 10 2 / pyramid 8 + tower 2", "cubemovey2 left"},
    {176, 49, First,  22, "gate 4 + gate 5 / wall 8 5 + tower 1", ""},
    {177, 50, Second, 22, "pyramid 7 / tower 4 + tower 5 + tower 5 + tower 4 + tower 4", ""},
    {178, 50, First,  22, "wall 6 4 / tiers 4", ""},
    {179, 50, Second, 22, "row 10 6 / tower 2 + pyramid 8 + tower 2", "cubemuvetateue left"},
    {180, 50, First,  26, "tower 6 + tower 6 + tower 6 + tower 7 + tower 7 + tower 6 + tower 6 + tower 6", "supports 4 5"},
  };
  // The vector is built on the first call and every later call returns the same object, so nothing
  // is copied and a caller may keep a reference or pointer to a row for the rest of the run. Being
  // a local static, it is also ready for code that runs before main, whatever order the files are
  // initialised in. The texts inside the rows are string literals, which the rows point to and do
  // not own; a row built elsewhere must keep its own texts alive.
  return rows;
}

// The name depends on the edition and the cube count alone, so it does not identify a stage:
// stages 1 and 3 are both second edition with one cube and share a controller class, while stage 2
// gets the first edition's. Stage 180, first edition with 50 cubes, should read
// "stacktopple50fall", and stage 179 "stacktopplefall50_2". The spelling is left to the game's own
// function, so the generator and the game cannot drift apart on it. Changing a row's cube count or
// edition therefore also changes which class referees the stage, and its blocks must be counted
// again.
std::string controllerClass(const StageRow& row) { return game::stageClassName(row.edition, row.cubes); }

// The number is written without leading zeros and without a range check, so 7 gives "shot7", while
// 0 or 181 would quietly name a scene that has no row in the table. Sorted as text, "shot10" comes
// before "shot2"; code that needs stage order should walk the table or compare the numbers
// instead. Unlike the controller class, this name is different for every stage, which makes it the
// one to use as a key.
std::string stageSceneName(int stage) { return "shot" + std::to_string(stage); }

// Taking 1 off before the integer division puts the last stage of a block with the 29 before it:
// stage 30 gives 29 / 30 + 1 = 1, stage 31 gives 30 / 30 + 1 = 2, and stage 180 gives 179 / 30 + 1
// = 6. Without it, stage 30 would already wear the second theme and stage 180 would ask for a
// seventh. The argument must lie in 1..180, as nothing is clamped: 181 returns 7, and 0 returns 1,
// because the division rounds towards zero. The theme follows the stage number only, not the cube
// count or edition.
int themeOf(int stage) { return (stage - 1) / 30 + 1; }

}  // namespace scenegen
