// References and arrays that scene content supplies.
#include "CoreProbes.h"
#include "platform/core/World.h"

// One object is held through three kinds of reference. Destroying the object must make the
// references to its component go missing too, though the component was never named in the call.
TEST_F(CoreTest, ReferencesGoMissingAfterTheDestructionPhase) {
  Probe* p = LiveProbe("Lamp");
  Ref<GameObject> object(&p->gameObject());
  Ref<Component> component(p);
  Ref<Probe> probe(p);
  World::Destroy(&p->gameObject());
  // Destroy takes effect at the end of the frame: until then all is there.
  EXPECT_FALSE(object.missing());
  // The reference can still be followed here, since no frame has run since the request.
  EXPECT_EQ(&probe->gameObject(), &p->gameObject());
  EXPECT_TRUE(p->gameObject().destroyRequested());
  Frames(1);
  for (bool gone : {object.missing(), component.missing(), probe.missing()}) EXPECT_TRUE(gone);
  EXPECT_FALSE(static_cast<bool>(object));
  // get() hands back null for a missing object, where following the reference with -> throws.
  EXPECT_EQ(object.get(), nullptr);
}

TEST_F(CoreTest, DestroyImmediateMakesReferencesMissingAtOnce) {
  GameObject* shelf = Make("Shelf");
  Probe* child = AddProbe("Book", shelf);
  Live(shelf);
  Ref<GameObject> shelfRef(shelf);
  Ref<Component> childRef(child);
  World::DestroyImmediate(shelf);
  EXPECT_TRUE(shelfRef.missing());
  EXPECT_TRUE(childRef.missing());
  // Live gave Awake and OnEnable; no frame has run, so there is no Start. Destroying the shelf
  // takes the child along, with OnDisable before OnDestroy.
  EXPECT_EQ(TraceOf("Book."), (std::vector<std::string>{"Book.Awake", "Book.OnEnable", "Book.OnDisable",
                                                         "Book.OnDestroy"}));
  EXPECT_EQ(World::Find("/Shelf"), nullptr);
  Frames(2);  // nothing left to run, nothing freed twice
  EXPECT_TRUE(TraceOf("Book.Update").empty());
}

TEST_F(CoreTest, DestroyingAComponentLeavesItsObject) {
  Probe* p = LiveProbe("Lamp");
  Ref<GameObject> object(&p->gameObject());
  Ref<Probe> probe(p);
  World::Destroy(p);
  Frames(1);
  EXPECT_TRUE(probe.missing());
  ASSERT_FALSE(object.missing());
  EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
  // The destroyed probe was the only behaviour, so the runtime's count must fall to zero while its
  // object lives on.
  EXPECT_EQ(Runtime::Get().behaviourCount(), 0u);
}

TEST_F(CoreTest, UsingAMissingReferenceThrowsAContentError) {
  struct Case {
    const char* fieldName;  // "" when the loader never named it
    bool destroyed;
    const char* field;
    const char* what;
  };
  // Three ways to be missing: never set nor named, where "reference" stands in for the field name;
  // named but never set; and set to an object that was destroyed since, which has its own message.
  const Case cases[] = {
      {"", false, "reference", "missing reference"},
      {"door", false, "door", "missing reference"},
      {"door", true, "door", "reference to a destroyed object"},
  };
  for (const Case& c : cases) {
    Ref<GameObject> ref;
    if (c.destroyed) {
      GameObject* g = Make("Door");
      Live(g);
      ref.Set(g);
      World::DestroyImmediate(g);
    }
    // Naming comes after the destruction, yet the error must still carry the name.
    if (*c.fieldName) ref.SetFieldName(c.fieldName);
    // Caught by hand because the error's field and text are both checked, which EXPECT_THROW alone
    // cannot do.
    try {
      (void)ref->name;
      ADD_FAILURE() << "no ContentError for " << c.what;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.field(), c.field);
      EXPECT_STREQ(e.what(), c.what);
    }
    EXPECT_THROW((void)*ref, ContentError);
  }
}

TEST_F(CoreTest, ArrayIndexOutsideThrowsAContentErrorNamingTheIndex) {
  Array<int> steps{10, 20, 30};
  steps.SetFieldName("steps");
  EXPECT_EQ(steps[0], 10);
  EXPECT_EQ(steps[2], 30);
  struct Case {
    long index;
    const char* field;
    const char* what;
  };
  // The first index past the end, one below the start and one far out. The index is signed, so -1
  // must appear as -1 in the message and not as a huge number.
  const Case cases[] = {
      {3, "steps[3]", "index 3 outside an array of 3"},
      {-1, "steps[-1]", "index -1 outside an array of 3"},
      {1000, "steps[1000]", "index 1000 outside an array of 3"},
  };
  for (const Case& c : cases) {
    try {
      (void)steps[c.index];
      ADD_FAILURE() << "no ContentError for index " << c.index;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.field(), c.field);
      EXPECT_STREQ(e.what(), c.what);
    }
  }
  Array<int> unnamed;
  // In an empty array even index 0 is outside, and the error must come without a field name having
  // been set.
  EXPECT_THROW((void)unnamed[0], ContentError);
}

TEST_F(CoreTest, MissingChildIsAContentError) {
  GameObject* shelf = Make("Shelf");
  Make("Book", shelf);
  Live(shelf);
  EXPECT_EQ(shelf->transform().GetChild(0).gameObject().name, "Book");
  // Children count from 0, so with one child index 1 is the first one outside.
  try {
    (void)shelf->transform().GetChild(1);
    ADD_FAILURE() << "no ContentError";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.field(), "child 1");
    EXPECT_STREQ(e.what(), "object /Shelf has 1 children, asked for child 1");
  }
}
