/*
 * Keeps the two channels as equal-length vectors, so one index serves both sides when notes are
 * added, buffers mixed or gains applied.
 */
#include "LoopBuffer.hpp"

LoopBuffer::LoopBuffer(std::size_t frames)
    : left(frames, 0.0f)
    , right(frames, 0.0f)
{
}

std::size_t LoopBuffer::GetFrames() const
{
    return left.size();
}

void LoopBuffer::Add(long long frame, float l, float r)
{
    const auto length = static_cast<long long>(left.size());
    // The remainder takes the sign of `frame`: with length 10, frame -13 gives -3, and adding 10
    // lands it on 7. The length must not be zero.
    long long index = frame % length;
    if (index < 0)
        index += length;
    left[static_cast<std::size_t>(index)] += l;
    right[static_cast<std::size_t>(index)] += r;
}

void LoopBuffer::MixInto(LoopBuffer& target, float gain) const
{
    for (std::size_t i = 0; i < left.size() && i < target.left.size(); ++i)
    {
        target.left[i] += left[i] * gain;
        target.right[i] += right[i] * gain;
    }
}

void LoopBuffer::Multiply(const std::vector<float>& gains)
{
    for (std::size_t i = 0; i < left.size() && i < gains.size(); ++i)
    {
        left[i] *= gains[i];
        right[i] *= gains[i];
    }
}

const std::vector<float>& LoopBuffer::Left() const
{
    return left;
}

const std::vector<float>& LoopBuffer::Right() const
{
    return right;
}
