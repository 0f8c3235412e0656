/*
 * Builds the random generator on its first call; later calls continue its sequence.
 */
#include "Library/Utility/CollectionHelper.h"

namespace Core::Utility::CollectionHelper {

std::mt19937& Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace Core::Utility::CollectionHelper
