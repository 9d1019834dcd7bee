// Animator: triggers enter their state at once, parameters are kept, deactivation resets.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"

TEST(Animator, TriggerEntersTheStateOfItsNameAtOnce) {
  Scene scene;
  GameObject& pet = scene.CreateObject("Dog");
  Animator& a =
      pet.AddComponent<Animator>("Idel", std::vector<std::string>{"Idel", "Walk", "Barking", "Eat", "Jump"});
  EXPECT_EQ(a.CurrentStateName(), "Idel");
  a.SetTrigger("Walk");
  EXPECT_EQ(a.CurrentStateName(), "Walk");
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  EXPECT_FALSE(a.IsTriggerSet("Walk"));  // consumed
  a.SetTrigger("Fly");                   // no such state: only stored
  EXPECT_EQ(a.CurrentStateName(), "Walk");
  EXPECT_TRUE(a.IsTriggerSet("Fly"));
  a.Play("Nope");
  EXPECT_EQ(a.CurrentStateName(), "Walk");

  // Time in the state follows speed; re-triggering the same state restarts it.
  a.SetSpeed(2);
  scene.RunTicks(30);
  EXPECT_NEAR(a.StateTime(), 1.0f, 1e-4f);
  const int entries = a.StateEntries();
  a.SetTrigger("Walk");
  EXPECT_EQ(a.StateEntries(), entries + 1);
  EXPECT_FLOAT_EQ(a.StateTime(), 0);

  // Without a state list, every trigger name is a state.
  Animator& free = scene.CreateObject("Assistant").AddComponent<Animator>("Idel");
  free.SetTrigger("Run_Carry");
  EXPECT_EQ(free.CurrentStateName(), "Run_Carry");
}

TEST(Animator, DeactivationResetsToEntryAndClearsParameters) {
  Scene scene;
  GameObject& parent = scene.CreateObject("Pool");
  GameObject& pet = scene.CreateObject("Cat", &parent.transform());
  Animator& a = pet.AddComponent<Animator>("Idel");
  a.SetTrigger("Eat");
  a.SetBool("Carry", true);
  a.SetFloat("Blend", 0.5f);
  a.SetInteger("Kind", 3);
  EXPECT_TRUE(a.GetBool("Carry"));
  EXPECT_FLOAT_EQ(a.GetFloat("Blend"), 0.5f);
  EXPECT_EQ(a.GetInteger("Kind"), 3);

  // Disabling the component alone keeps everything.
  a.SetEnabled(false);
  EXPECT_EQ(a.CurrentStateName(), "Eat");
  a.SetEnabled(true);

  parent.SetActive(false);  // the pool parks its parent: the child leaves the hierarchy too
  EXPECT_EQ(a.CurrentStateName(), "Idel");
  EXPECT_FALSE(a.GetBool("Carry"));
  EXPECT_FLOAT_EQ(a.GetFloat("Blend"), 0);
  EXPECT_EQ(a.GetInteger("Kind"), 0);
  parent.SetActive(true);
  EXPECT_EQ(a.CurrentStateName(), "Idel");
  a.SetTrigger("Jump");
  EXPECT_EQ(a.CurrentStateName(), "Jump");
}
