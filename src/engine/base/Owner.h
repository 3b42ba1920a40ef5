#pragma once

#include <memory>

namespace virelle {

/// Tells whether an Owner is still there, without keeping it. A default one is already cut.
class Lifeline {
public:
    Lifeline() = default;

    bool isAlive() const { return m_isAlive && *m_isAlive; }

private:
    friend class Owner;
    explicit Lifeline(std::shared_ptr<const bool> isAlive);

    std::shared_ptr<const bool> m_isAlive;
};

/// Something that work is started *for*. Every listener, timer, transition and request names an
/// owner and is dropped when that owner is destroyed or, for a display object, removed.
///
/// Display objects and scenes are owners already; a service derives from Owner and passes `*this`.
class Owner {
public:
    Owner();
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    virtual ~Owner();

    Lifeline lifeline() const;
    bool isAlive() const { return *m_isAlive; }

protected:
    /// Drops all work started for this owner, and refuses any more.
    void retire();
    /// Drops all work started so far; later work runs as usual.
    void renew();

private:
    std::shared_ptr<bool> m_isAlive;
};

/// An owner for one stretch of an object's life, kept as a member: start the work of one song or
/// one animation for it, and `reset()` it to drop all of that work at once.
class Scope final : public Owner {
public:
    void reset() { renew(); }
};

} // namespace virelle
