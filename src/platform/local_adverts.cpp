/*
 * Plays adverts locally as a small state machine driven by BeginFrame. Initialize or a closed
 * advert starts the ready timer, Show only notes a request, and the next BeginFrame opens the
 * screen and counts it down. Outcomes are queued in m_pending and handed to listeners by Deliver
 * at the end of a frame. Both placements share one timer, one ready flag and one screen, so using
 * either makes both wait again.
 */
#include "platform/local_adverts.h"

#include <cmath>

#include "engine/log.h"
#include "engine/text.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace gb {

namespace {

// The interface's colours (content/art/palette.json): night backdrop, panel, paper text.
constexpr Color kNight{0.110f, 0.129f, 0.200f, 0.96f};
constexpr Color kPanel{0.149f, 0.176f, 0.267f, 1};
constexpr Color kEdge{0.353f, 0.400f, 0.565f, 1};
constexpr Color kPaper{0.933f, 0.945f, 0.969f, 1};
constexpr Color kEnergy{0.204f, 0.839f, 0.788f, 1};
constexpr Color kGold{1.0f, 0.824f, 0.290f, 1};

GameObject& Element(World& world, const std::string& name, GameObject* parent, Vec2 anchorMin,
                    Vec2 anchorMax, Vec2 size, Vec2 position = {}) {
  GameObject& obj = world.CreateObject(name, parent);
  UiRect* rect = obj.AddComponent<UiRect>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->sizeDelta = size;
  obj.transform().SetLocalPosition({position.x, position.y, 0});
  return obj;
}

UiImage& Image(GameObject& obj, Color color, std::string sprite = {}) {
  UiImage* image = obj.AddComponent<UiImage>();
  image->color = color;
  image->sprite = std::move(sprite);
  return *image;
}

UiText& Text(GameObject& obj, std::string text, float size, Color color) {
  UiText* label = obj.AddComponent<UiText>();
  label->text = std::move(text);
  label->fontSize = size;
  label->color = color;
  return *label;
}

const TextId kAdvertTitle{"Advert"};
const TextId kAdvertBody{"Watch to the end for your reward"};
// The name in braces must match the key that CountdownText passes to Tr.
const TextId kRewardIn{"Reward in {seconds}"};
const TextId kSkip{"Skip"};

// Rounds up, so 4.2 seconds left reads 5 and 0 appears only once the time is used up. A negative
// rest from the last frame's overshoot is held at 0.
std::string CountdownText(const World& world, double left) {
  const int seconds = static_cast<int>(std::ceil(std::max(0.0, left)));
  return Tr(world, kRewardIn, {{"seconds", std::to_string(seconds)}});
}

}  // namespace

// The world is given plain pointers to this object, which the destructor takes back, so the world
// must outlive it.
LocalAdverts::LocalAdverts(World& world, AdvertSettings settings)
    : m_settings(std::move(settings)), m_world(&world) {
  world.AddSystem(this);
  world.SetService<AdvertService>(this);
}

LocalAdverts::~LocalAdverts() {
  m_world->RemoveSystem(this);
  m_world->RemoveService<AdvertService>(this);
}

// Only the first call counts: a repeated one must not restart the ready timer or take back a
// readiness already reported.
void LocalAdverts::Initialize(const std::string& gameId, bool testMode) {
  if (m_initialized) {
    Log::Info("Local adverts already initialised; game id " + gameId + " ignored");
    return;
  }
  m_initialized = true;
  m_untilReady = m_settings.readyDelay;
  Log::Info("Local adverts initialised with game id " + gameId + (testMode ? " in test mode" : ""));
}

bool LocalAdverts::Known(const std::string& placementId) const {
  return placementId == kRewardedPlacement || placementId == "video";
}

bool LocalAdverts::IsReady(const std::string& placementId) const {
  return GetPlacementState(placementId) == PlacementState::Ready;
}

// An unknown placement, or any placement before Initialize, is NotAvailable; Waiting means that
// asking again later can succeed. A request not yet opened counts as Waiting too, which keeps a
// second Show in the same frame from replacing the first.
PlacementState LocalAdverts::GetPlacementState(const std::string& placementId) const {
  if (!Known(placementId))
    return PlacementState::NotAvailable;
  if (!m_initialized)
    return PlacementState::NotAvailable;
  if (m_showing || m_toOpen || !m_ready)
    return PlacementState::Waiting;
  return PlacementState::Ready;
}

// The checks run from the most general reason to the most specific, and the first that applies
// becomes the error text. A refused Show leaves an advert already on screen running.
void LocalAdverts::Show(const std::string& placementId) {
  // Results always come at a later frame, as a real service's do, so a caller is never called
  // back from inside its own Show.
  std::string why;
  if (m_settings.fail)
    why = "Local advert failed to show (the \"fail\" setting is on)";
  else if (!Known(placementId))
    why = "No placement named " + placementId;
  else if (!IsReady(placementId))
    why = "Placement " + placementId + " is not ready";
  if (!why.empty()) {
    // The error goes in before the finish, so listeners learn the reason first and still get a
    // result for each Show.
    m_pending.push_back({Pending::Error, why});
    m_pending.push_back({Pending::Finish, placementId, ShowResult::Failed});
    return;
  }
  m_toOpen = placementId;
}

void LocalAdverts::Skip() {
  if (m_showing)
    CloseScreen(ShowResult::Skipped);
}

// The order of the steps matters. The running advert is counted down before a requested one opens,
// so a new advert does not lose the time of the frame it opens in. Deliver comes last, so what the
// steps queue is reported in the same frame.
void LocalAdverts::BeginFrame(World& world) {
  m_world = &world;
  const double dt = world.time().unscaledDeltaTime;
  if (m_initialized && !m_ready && !m_showing && !m_toOpen) {
    // With a delay of 0.5 and frames of 0.2 seconds the rest goes 0.3, 0.1, -0.1, and the
    // placements become ready in the third frame.
    m_untilReady -= dt;
    if (m_untilReady <= 0) {
      m_ready = true;
      m_pending.push_back({Pending::Ready, std::string(kRewardedPlacement)});
      m_pending.push_back({Pending::Ready, "video"});
    }
  }
  if (m_showing) {
    // The handle is empty once the object is gone, while m_showing is still set; without this
    // branch the advert would run on unseen and end as watched.
    if (!m_screen) {
      // A test or a tool removed it: the advert was not watched.
      CloseScreen(ShowResult::Skipped);
    } else {
      m_left -= dt;
      if (m_countdown)
        m_countdown->text = CountdownText(world, m_left);
      if (m_left <= 0)
        CloseScreen(ShowResult::Finished);
    }
  }
  if (m_toOpen) {
    // The request moves over in one step, so m_showing and m_toOpen are not both set when the
    // frame goes on.
    m_showing = std::exchange(m_toOpen, std::nullopt);
    m_left = m_settings.advertLength;
    OpenScreen(world);
    m_pending.push_back({Pending::Start, *m_showing});
  }
  Deliver();
}

void LocalAdverts::Deliver() {
  // The queue is emptied into a local first, because a listener may call Show or Skip and so add
  // entries during the loop. Those wait for the next Deliver, and the vector being walked does not
  // change.
  auto pending = std::exchange(m_pending, {});
  for (const Pending& p : pending) {
    switch (p.kind) {
      case Pending::Ready:
        NotifyReady(p.text);
        break;
      case Pending::Error:
        NotifyError(p.text);
        break;
      case Pending::Start:
        NotifyStart(p.text);
        break;
      case Pending::Finish:
        NotifyFinish(p.text, p.result);
        break;
    }
  }
}

void LocalAdverts::CloseScreen(ShowResult result) {
  // Copied before the reset below, since the finish report still needs the name.
  const std::string placement = m_showing.value_or(std::string(kRewardedPlacement));
  m_showing.reset();
  if (GameObject* s = m_screen.get(); s && m_world)
    m_world->Destroy(*s);
  m_screen.reset();
  m_countdown.reset();
  // A watched or skipped advert is used up; the next one loads like the first.
  m_ready = false;
  // The full delay starts over here. When BeginFrame closes the advert, its timer step has already
  // passed, so counting begins with the next frame.
  m_untilReady = m_settings.readyDelay;
  m_pending.push_back({Pending::Finish, placement, result});
}

void LocalAdverts::OpenScreen(World& world) {
  GameObject& root = world.CreateObject("LocalAdvert");
  world.KeepOnLoad(root);
  Canvas* canvas = root.AddComponent<Canvas>();
  canvas->sortOrder = 1000;  // over every board and the HUD
  Image(Element(world, "Backdrop", &root, {0, 0}, {1, 1}, {0, 0}), kNight);

  GameObject& panel = Element(world, "Panel", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {760, 420});
  Image(panel, kEdge, "boards/panel_wide");
  GameObject& face = Element(world, "Face", &panel, {0, 0}, {1, 1}, {-12, -12});
  Image(face, kPanel, "boards/panel_wide");
  Text(Element(world, "Title", &panel, {0, 1}, {1, 1}, {0, 90}, {0, -70}), kAdvertTitle.english(),
       56, kGold);
  Text(Element(world, "Body", &panel, {0, 0.5f}, {1, 0.5f}, {-60, 80}, {0, 20}),
       kAdvertBody.english(), 34, kPaper);
  // The handle lets BeginFrame rewrite the number each frame. The text starts at the full length
  // because m_left is first reduced in the frame after opening.
  m_countdown = &Text(Element(world, "Countdown", &panel, {0, 0}, {0.5f, 0}, {0, 90}, {40, 70}),
                      CountdownText(world, m_settings.advertLength), 36, kEnergy);

  GameObject& skip = Element(world, "Skip", &panel, {1, 0}, {1, 0}, {220, 84}, {-150, 70});
  Image(skip, kEnergy, "boards/button");
  Text(Element(world, "Label", &skip, {0, 0}, {1, 1}, {0, 0}), kSkip.english(), 38,
       Color{0.078f, 0.094f, 0.141f, 1});
  UiButton* button = skip.AddComponent<UiButton>();
  // The click only queues the Skipped result through CloseScreen; listeners hear of it at the next
  // Deliver, not inside the click.
  button->AddClickHandler([this] { Skip(); });
  m_screen = &root;
}

}  // namespace gb
