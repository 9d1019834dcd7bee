// Enumerations shared by the pets, their beds and the reception. Values are the numbers the shop's
// data and the other subsystems use.
#pragma once

/// A pet's kind, set on its template (and on a bed, where nothing matches against it).
enum class Pet_Type { Dog = 0, cat = 1 };

/// What a pet on a bed has asked for. `Done` exists and is not used.
enum class DogBeheviour { none = 0, Water = 1, Milk = 2, Food = 3, Done = 4 };

/// Need codes a pet draws and an item serves (an item's Food_Id).
namespace NeedCode {
inline constexpr int Food = 0;
inline constexpr int Water = 1;
inline constexpr int Milk = 2;
}  // namespace NeedCode

/// Where pooled pets and owners wait while hidden, far outside the shop.
namespace CustomerPark {
inline constexpr float kX = -5555, kY = 5555, kPetZ = 5555, kOtherZ = 55555;
}  // namespace CustomerPark
