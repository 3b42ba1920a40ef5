#pragma once

#include <functional>

namespace virelle {

/// The pace of an animation: one of the standard curves, or any function from time to progress.
class Easing {
public:
    enum Curve {
        Linear,
        InQuad,
        OutQuad,
        InOutQuad,
        InCubic,
        OutCubic,
        InOutCubic,
        InQuart,
        OutQuart,
        InOutQuart,
        InQuint,
        OutQuint,
        InOutQuint,
        InSine,
        OutSine,
        InOutSine,
        InExpo,
        OutExpo,
        InOutExpo,
        InBack,
        OutBack,
        InOutBack,
        OutElastic,
        OutBounce,
    };

    Easing(Curve curve = Linear) : m_curve(curve) {}
    explicit Easing(std::function<double(double)> custom);

    /// The progress at a share of the time, both from 0 to 1.
    double operator()(double time) const;

private:
    Curve m_curve = Linear;
    std::function<double(double)> m_custom;
};

} // namespace virelle
