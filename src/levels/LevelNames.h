#pragma once
// The names a level's row speaks in: what the mother carries, the
// information texts, the result props, her animation sets and the figures a
// step shows or hides. Each value is the index into the array the content
// fills (content/LEVELS.md lists the same names in the same order), so a row
// says `hold(Item::LaundryBasket)` where the scene has entry 0.

// `PlayerController.objects`: what she carries.
enum class Item : int {
  LaundryBasket = 0,
  FryingPan = 1,
  ToyBox = 2,
  Mop = 3,
  LunchBox = 4,
  MilkGlass = 5,
  SoupPot = 6,
  Flowers = 7,
  Bucket = 8,
  Detergent = 9,
  SoapyBucket = 10,
  Medicine = 11,
  Oranges = 12,
  TrashBag = 13,
  WateringCan = 14,
  Chlorine = 15,
  PaintRoller = 16,
  JuiceJug = 17,
  LittleGirl = 18,
  None = -1,
};

// `UIManage.InterText`: the information texts, named after what they ask.
enum class Info : int {
  StoveForBreakfast = 0,
  TakeTheLunchBox = 1,
  CookLunch = 2,
  BasketAfterMilk = 3,
  CookDinner = 4,
  DinnerServed = 5,
  MedicineToYourSon = 6,
  ScrubTheBathtub = 7,
  FollowTheFootprints = 8,
  CarryHerToBed = 9,
  BasketAfterTrash = 10,
  TrashToTheBin = 11,
  FetchTheChlorine = 12,
  PourTheChlorine = 13,
  PaintTheWall = 14,
  PainterIsWaiting = 15,
  GreetYourHusband = 16,
  SqueezeTheOranges = 17,
  FillABucketFirst = 18,
};

// `UIManage.obj` (0 to 7), and the washing on the line (`UIManage.level12cloths`).
enum class Result : int {
  BreakfastServed = 0,
  MilkServed = 1,
  DinnerServed = 2,
  FlowerVase = 3,
  FoldedClothes = 4,
  GirlAsleep = 5,
  TrashInBin = 6,
  PaintedWall = 7,
  ClothesOnLine = 8,  // not an entry of `obj`: the level12cloths field
  None = -1,
};

// The animation sets a pick point gives her, by the field that holds them.
enum class AnimSet {
  Step,        // animcontroller
  SecondHalf,  // animcontroller2nd
  Lev23,       // lev23AnimControler (level 22's bin: carrying the can)
  Lev24,       // lev24AnimControler (level 23's bucket: pouring)
};

// Figures and panels a step shows or hides.
enum class Figure {
  HusbandAtTable,  // the figure tagged "Husband1" (UIManage.husband1)
  HusbandAtDoor,   // the figure tagged "Husband" (UIManage.husbandActive)
  DialogPanel,     // UIManage.Conversation
  Child,           // the point's child: level 21's crying girl
  Chlorine,        // the point's chlroine: the bottle on the shelf
  CleanWater,      // the point's water
  HusbandHome,     // the point's husband (level 24)
  Painter,         // the point's mainInblue (level 24)
  NextButton,      // the point's endLevelNextBtn
  FadeCover,       // the point's image: level 21's black cover
};

// Family members whose "Awake" trigger a closing moment pulls.
enum class Companion {
  None,
  Boy,       // GameManager.boy
  Girl,      // GameManager.girl
  SofaBoy,   // GameManager.lev4Boy
  SofaGirl,  // GameManager.lev4girl
  Husband,   // GameManager.husband
};

constexpr int IndexOf(Item i) { return static_cast<int>(i); }
constexpr int IndexOf(Info i) { return static_cast<int>(i); }
constexpr int IndexOf(Result r) { return static_cast<int>(r); }
