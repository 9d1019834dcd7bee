#include "game/meta/Rate_Us.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/PrefKeys.h"

void Rate_Us::StarClick(int M) {
  for (size_t i = 0; i < Star_Image.size(); ++i)
    if (static_cast<int>(i) <= M && Star_Image[i]) Star_Image[i]->SetActive(true);
  if (M > kReviewAbove) StartRoutine(RequestReviews());
  Invoke([this] { close_Ui(); }, kCloseDelay);
}

void Rate_Us::GoogleRate_Us() {
  StartRoutine(RequestReviews());
}

void Rate_Us::Reminde_Click() {
  if (PlayerPrefs::GetInt(PrefKeys::Rate_Us) == PrefKeys::kDone)
    PlayerPrefs::SetInt(PrefKeys::Rate_Us, kRemindLater);
  gameObject().SetActive(false);
}

void Rate_Us::close_Ui() {
  gameObject().SetActive(false);
}

Routine Rate_Us::RequestReviews() {
  _reviewManager = &scene().System<ReviewService>();
  // Held operations, not callbacks into this frame: the panel may close before the answers come.
  std::shared_ptr<const ReviewOperation> request = _reviewManager->RequestReviewFlow();
  // The frame's shared pointers keep the operations alive; the waits read them through plain
  // pointers (a wait's predicate owns nothing).
  co_await Until([asked = request.get()] { return asked->isDone; });
  if (request->error != ReviewError::None) {
    Log::Info("rate prompt: no review ticket (", ReviewErrorName(request->error), ")");
    co_return;
  }
  _playReviewInfo = request->ticket;
  std::shared_ptr<const ReviewOperation> flow = _reviewManager->LaunchReviewFlow(_playReviewInfo);
  co_await Until([launched = flow.get()] { return launched->isDone; });
  _playReviewInfo = {};
}
