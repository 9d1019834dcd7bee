// The review service: the ticket and flow answers come after their tick delays (or in the call
// when the delay is 0), an unavailable service refuses, tickets are good once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/ReviewService.h"

// Steps a Scene tick by tick and checks on which tick the review operations finish.
// RequestReviewFlow yields an operation that carries a ticket once done, LaunchReviewFlow spends
// that ticket on a second operation, and RequestReview chains the two and reports a single bool.
// Each delay counts from its own call, so with 30 and 60 ticks the whole chain takes 90. Settings
// are set before the first request, and failures arrive through the operation's error field.
TEST(ReviewService, TicketThenFlowAnswerAfterTheirDelays) {
  Scene scene;
  ReviewService& review = scene.System<ReviewService>();
  review.SetSettings({/*ticketTicks=*/30, /*flowTicks=*/60, /*available=*/true});
  LogCapture log;

  auto ticket = review.RequestReviewFlow();
  scene.RunTicks(29);
  EXPECT_FALSE(ticket->isDone);
  scene.Tick();
  ASSERT_TRUE(ticket->isDone);
  EXPECT_EQ(ticket->error, ReviewError::None);
  EXPECT_TRUE(ticket->ticket.valid());
  EXPECT_TRUE(log.Contains("review: ticket granted"));

  auto flow = review.LaunchReviewFlow(ticket->ticket);
  scene.RunTicks(59);
  EXPECT_FALSE(flow->isDone);
  scene.Tick();
  EXPECT_TRUE(flow->isDone);
  EXPECT_EQ(flow->error, ReviewError::None);
  EXPECT_EQ(review.flowsShown(), 1);
  EXPECT_TRUE(log.Contains("review: flow finished"));
}

TEST(ReviewService, CombinedRequestReportsWhetherTheFlowWasShown) {
  struct Case {
    ReviewService::Settings settings;
    bool shown;
    std::int64_t answeredAtTick;
  };
  // A shown flow answers after both delays, 30 + 60 = 90. An unavailable service answers after the
  // ticket delay alone, at 30, because no flow is launched.
  const Case cases[] = {
      {{30, 60, true}, true, 90},
      {{0, 0, true}, true, 0},  // headless: answered inside the call
      {{30, 60, false}, false, 30},
      {{0, 0, false}, false, 0},
  };
  for (const Case& c : cases) {
    Scene scene;
    ReviewService& review = scene.System<ReviewService>();
    review.SetSettings(c.settings);
    // With zero delays the callback runs before RequestReview returns, so the vector it fills must
    // already exist.
    std::vector<std::pair<bool, std::int64_t>> answers;
    review.RequestReview([&](bool shown) { answers.push_back({shown, scene.tick()}); });
    // 120 ticks go well past the latest answer at 90, so a callback that fired twice would show up
    // in the size check.
    scene.RunTicks(120);
    ASSERT_EQ(answers.size(), 1u) << c.settings.ticketTicks << c.settings.available;
    EXPECT_EQ(answers[0].first, c.shown);
    EXPECT_EQ(answers[0].second, c.answeredAtTick);
    EXPECT_EQ(review.flowsShown(), c.shown ? 1 : 0);
    EXPECT_FALSE(review.HasPending());
  }
}

TEST(ReviewService, UnavailableServiceAnswersWithAnError) {
  Scene scene;
  ReviewService& review = scene.System<ReviewService>();
  review.SetSettings({5, 5, false});
  LogCapture log;
  auto op = review.RequestReviewFlow();
  scene.RunTicks(5);
  ASSERT_TRUE(op->isDone);
  EXPECT_EQ(op->error, ReviewError::Unavailable);
  EXPECT_FALSE(op->ticket.valid());
  EXPECT_TRUE(log.Contains("review: service unavailable"));
}

TEST(ReviewService, TicketsAreGoodForOneFlowOnly) {
  Scene scene;
  ReviewService& review = scene.System<ReviewService>();
  // Zero delays finish each operation inside its call, so the results can be read at once without
  // running ticks.
  review.SetSettings({0, 0, true});
  auto ticket = review.RequestReviewFlow();
  ASSERT_TRUE(ticket->ticket.valid());
  EXPECT_EQ(review.LaunchReviewFlow(ticket->ticket)->error, ReviewError::None);
  LogCapture log;
  // The launch above used the ticket up. This second try and the default-constructed ticket below
  // both fail, giving two log entries while flowsShown stays at 1.
  auto again = review.LaunchReviewFlow(ticket->ticket);
  EXPECT_TRUE(again->isDone);
  EXPECT_EQ(again->error, ReviewError::InvalidTicket);
  EXPECT_EQ(review.LaunchReviewFlow(ReviewTicket{})->error, ReviewError::InvalidTicket);
  EXPECT_EQ(log.Count("invalid ticket"), 2);
  EXPECT_EQ(review.flowsShown(), 1);
}

TEST(ReviewService, CallbacksRunInRequestOrderAndOperationsOutliveTheirCaller) {
  Scene scene;
  ReviewService& review = scene.System<ReviewService>();
  review.SetSettings({10, 10, true});
  std::vector<std::string> order;
  // Both requests fall due on tick 10, so only the order of the requests can decide which callback
  // runs first.
  review.RequestReviewFlow([&](const ReviewOperation&) { order.push_back("a"); });
  review.RequestReviewFlow([&](const ReviewOperation&) { order.push_back("b"); });
  // A weak pointer watches the operation without keeping it alive, so its expiry after the answer
  // shows that nothing still holds on to it.
  std::weak_ptr<const ReviewOperation> weak;
  {
    auto held = review.RequestReviewFlow();
    weak = held;
  }  // the waiting sequence is gone; the answer must still land safely
  scene.RunTicks(10);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(weak.expired());
}
