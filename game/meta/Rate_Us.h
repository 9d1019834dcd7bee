// The rate prompt: one to five stars. The fifth star hands over to the platform's in-app review;
// any choice closes the panel shortly after, and remind-later only closes it. Nothing in the game
// opens it: the scene shows the panel this component sits on.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/ReviewService.h"
#include "engine/routine/Routine.h"

class GameObject;

class Rate_Us : public Component {
 public:
  static constexpr float kCloseDelay = 1.2f;
  /// Star indices above this one ask for the in-app review.
  static constexpr int kReviewAbove = 3;
  /// "Rate_Us" after remind-later (from 123).
  static constexpr int kRemindLater = 2;

  std::vector<GameObject*> Star_Image;
  /// The review service and the ticket it granted (empty outside a request).
  ReviewService* _reviewManager = nullptr;
  ReviewTicket _playReviewInfo;

  /// `M`: star index from 0 (one star) to 4 (five stars).
  void StarClick(int M);
  void GoogleRate_Us();
  void Reminde_Click();
  void close_Ui();

  Routine RequestReviews();
};
