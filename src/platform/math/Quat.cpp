/*
 * Builds quaternions from euler angles, axis and angle or pairs of directions, reads the euler
 * angles back, and blends between rotations. lookRotation makes three perpendicular axes and hands
 * them to fromMatrix, or goes to fromToRotation when the axes cannot be formed. rotateTowards
 * measures the gap with angle and passes a fraction of it to slerpUnclamped, which in turn uses
 * lerpUnclamped when its inputs nearly coincide. No state is kept between calls.
 */
#include "platform/math/Quat.h"

#include <cmath>

namespace engine {
namespace {

constexpr double kDeg2RadD = 3.14159265358979323846 / 180.0;
constexpr double kRad2DegD = 180.0 / 3.14159265358979323846;

// Below this cos(pitch) the pitch is treated as +-90 (gimbal lock) in eulerAngles().
constexpr double kGimbalCos = 1e-6;

// Wraps degrees into [0, 360) as float (never -0 or 360 after rounding).
float wrapDegrees(double d) {
    d = std::fmod(d, 360.0);
    // fmod keeps the sign of its input, so -90 is still -90 here and becomes 270.
    if (d < 0.0) d += 360.0;
    float f = static_cast<float>(d);
    // A tiny negative such as -1e-9 becomes 359.999999999 above, which rounds to 360 as a float.
    if (f >= 360.0f || f == 0.0f) f = 0.0f;  // also turns -0 into +0
    return f;
}

// Some unit vector perpendicular to the unit vector v.
Vec3 anyPerpendicular(Vec3 v) {
    Vec3 p = cross(v, Vec3::right());
    // The first product vanishes when v lies along X; Y is then perpendicular to v.
    if (p.sqrMagnitude() < 1e-6f) p = cross(v, Vec3::up());
    return p.normalized();
}

// Takes the entries row by row; they must form a pure rotation. In each branch s is four times the
// component set to 0.25 * s, and the branch is chosen so that this divisor stays well away from
// zero. A half turn about Y has the diagonal (-1, 1, -1): the trace is -1, the m11 branch gives s
// = 4, and y comes out as 1.
Quat fromMatrix(double m00, double m01, double m02, double m10, double m11, double m12, double m20,
                double m21, double m22) {
    double x, y, z, w;
    const double trace = m00 + m11 + m22;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        w = 0.25 * s;
        x = (m21 - m12) / s;
        y = (m02 - m20) / s;
        z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        w = (m21 - m12) / s;
        x = 0.25 * s;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        w = (m02 - m20) / s;
        x = (m01 + m10) / s;
        y = 0.25 * s;
        z = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        w = (m10 - m01) / s;
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = 0.25 * s;
    }
    // Axes computed in float are only nearly perpendicular and unit, so the length is corrected
    // here.
    const double n = std::sqrt(x * x + y * y + z * z + w * w);
    return Quat{static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n),
                static_cast<float>(w / n)};
}

float vecLength(Quat q) {
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
}

}  // namespace

Quat Quat::euler(float x, float y, float z) {
    // A quaternion holds half angles: a yaw of 90 uses 45 and gives y = w = 0.7071.
    const double hx = x * kDeg2RadD * 0.5, hy = y * kDeg2RadD * 0.5, hz = z * kDeg2RadD * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // qY * qX * qZ written out.
    return Quat{static_cast<float>(cy * sx * cz + sy * cx * sz),
                static_cast<float>(sy * cx * cz - cy * sx * sz),
                static_cast<float>(cy * cx * sz - sy * sx * cz),
                static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    const double len =
        std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    if (len < 1e-12) return identity();
    const double h = degrees * kDeg2RadD * 0.5;
    // Dividing the sine by len normalises the axis in the same step.
    const double s = std::sin(h) / len;
    return Quat{static_cast<float>(axis.x * s), static_cast<float>(axis.y * s),
                static_cast<float>(axis.z * s), static_cast<float>(std::cos(h))};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 upwards) {
    const Vec3 f = forward.normalized();
    if (f == Vec3::zero()) return identity();
    Vec3 r = cross(upwards, f);
    // Also catches a zero upwards, which leaves no direction for right either.
    if (r.sqrMagnitude() < 1e-10f) return fromToRotation(Vec3::forward(), f);
    r = r.normalized();
    // f and r are perpendicular unit vectors, so u needs no normalising.
    const Vec3 u = cross(f, r);
    // Columns of the rotation matrix are the images of right, up and forward.
    return fromMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = from.normalized();
    const Vec3 b = to.normalized();
    if (a == Vec3::zero() || b == Vec3::zero()) return identity();
    const float d = engine::dot(a, b);
    // Near opposite directions both the cross product and 1 + d approach zero, so a half turn is
    // built directly, with w = cos(90) = 0.
    if (d < -0.999999f) {
        const Vec3 axis = anyPerpendicular(a);
        return Quat{axis.x, axis.y, axis.z, 0.0f};
    }
    const Vec3 c = cross(a, b);
    // (sin, 1 + cos) of the full angle is a multiple of (sin, cos) of the half angle, so
    // normalising replaces the trigonometry. For 90 degrees, (1, 1) becomes (0.7071, 0.7071).
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Vec3 Quat::eulerAngles() const {
    double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n == 0.0) return Vec3::zero();
    const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    // Rotation matrix entries; R = Ry(yaw) * Rx(pitch) * Rz(roll) has
    // m12 = -sin(pitch), (m10, m11) = cos(pitch) * (sin(roll), cos(roll)),
    // (m02, m22) = cos(pitch) * (sin(yaw), cos(yaw)).
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    // Never negative, which keeps pitch within -90 to 90 before wrapping.
    const double cosPitch = std::hypot(m10, m11);
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw, roll;
    if (cosPitch < kGimbalCos) {
        // Gimbal lock: yaw and roll turn about the same axis; put it all in yaw.
        roll = 0.0;
        // With roll taken as 0, m00 is cos(yaw) and m20 is -sin(yaw). Pitch 90, yaw 30, roll 10
        // gives yaw 20.
        yaw = std::atan2(-m20, m00);
    } else {
        roll = std::atan2(m10, m11);
        yaw = std::atan2(m02, m22);
    }
    return Vec3{wrapDegrees(pitch * kRad2DegD), wrapDegrees(yaw * kRad2DegD),
                wrapDegrees(roll * kRad2DegD)};
}

Quat Quat::normalized() const {
    const float n = std::sqrt(sqrMagnitude());
    if (n < 1e-12f) return identity();
    return Quat{x / n, y / n, z / n, w / n};
}

bool operator==(Quat a, Quat b) {
    // The comparison is strict, so a zero quaternion equals nothing, not even itself.
    return mathf::abs(dot(a, b)) > (1.0f - 1e-6f) * std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
}

Quat inverse(Quat q) {
    const float n2 = q.sqrMagnitude();
    if (n2 == 0.0f) return Quat::identity();
    if (n2 == 1.0f) return Quat{-q.x, -q.y, -q.z, q.w};
    return Quat{-q.x / n2, -q.y / n2, -q.z / n2, q.w / n2};
}

float angle(Quat a, Quat b) {
    // atan2 of the half angle's sine and cosine stays precise for small angles; fabs makes q and
    // -q count as the same rotation, capping the result at 180.
    const Quat r = inverse(a.normalized()) * b.normalized();
    return static_cast<float>(2.0 * std::atan2(vecLength(r), std::fabs(r.w)) * kRad2DegD);
}

Quat lerpUnclamped(Quat a, Quat b, float t) {
    // -b is the same rotation as b; without the flip the blend could go the long way round.
    if (dot(a, b) < 0.0f) b = Quat{-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .normalized();
}

Quat lerp(Quat a, Quat b, float t) {
    return lerpUnclamped(a, b, mathf::clamp01(t));
}

Quat slerpUnclamped(Quat a, Quat b, float t) {
    a = a.normalized();
    b = b.normalized();
    if (dot(a, b) < 0.0f) b = Quat{-b.x, -b.y, -b.z, -b.w};
    // Angle between a and b as 4D vectors, accurate also when they are close.
    const Quat diff{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    const Quat sum{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    // For unit a and b, |a - b| is 2 sin(theta / 2) and |a + b| is 2 cos(theta / 2). After the
    // flip theta is at most 90 degrees, so a small sine below means nearly equal inputs.
    const double theta =
        2.0 * std::atan2(std::sqrt(diff.sqrMagnitude()), std::sqrt(sum.sqrMagnitude()));
    const double s = std::sin(theta);
    if (s < 1e-6) return lerpUnclamped(a, b, t);
    const double wa = std::sin((1.0 - t) * theta) / s;
    const double wb = std::sin(t * theta) / s;
    return Quat{static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w)}
        .normalized();
}

Quat slerp(Quat a, Quat b, float t) {
    // The ends return the arguments untouched, neither normalised nor negated.
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return slerpUnclamped(a, b, t);
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float total = angle(from, to);
    if (total == 0.0f) return to;
    // With 90 degrees to go and maxDegrees 30, t is 1/3. Only the upper end is capped, so a
    // negative maxDegrees turns away from the target.
    return slerpUnclamped(from, to, mathf::min(1.0f, maxDegrees / total));
}

}  // namespace engine
