/*
 * Keeps each effect under its category and name, checking its program before the map is touched,
 * so an exception leaves the earlier definition in place.
 */
#include "engine/graphics/Effects.h"

#include "engine/graphics/private/EffectProgram.h"

namespace virelle {

void Effects::define(Effect effect) {
    checkProgram(effect);
    // The key copies the name before the effect is moved from.
    auto key = std::pair{effect.category, effect.name};
    m_effects[std::move(key)] = std::make_shared<const Effect>(std::move(effect));
}

std::shared_ptr<const Effect> Effects::find(EffectCategory category,
                                            const std::string& name) const {
    const auto found = m_effects.find({category, name});
    return found == m_effects.end() ? nullptr : found->second;
}

} // namespace virelle
