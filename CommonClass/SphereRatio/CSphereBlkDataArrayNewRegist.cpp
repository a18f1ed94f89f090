// The last step of the merge: closed chains become projected polygons, and the expansion lines are recorded.
#include <cmath>

#include "CSphereBlkDataArrayNew.h"

int CSphereBlkDataArrayNew::RegistBlock(int step, CSphereRatioBlockParamArray& out)
{
    for (const CSphereBlkDataLineArray& chain : chainSet.chains) {
        for (int index : chain)
            pool.ConvertCoordXY(index);
        if (!chain.IsClosed())
            return 6;
        CSphereRatioBlockParam polygon = chain.GetSphereRatioBlock(step, pool);
        if (polygon.points.size() > 2 && std::fabs(polygon.CalcArea()) > 1e-8)
            out.push_back(std::move(polygon));
    }
    if (step > 0)
        for (CSphereRatioBlockParam& polygon : out)
            polygon.SetBowShape();
    expandLines = CreateExpandLine();
    return 0;
}

CSphereExpandLineArray CSphereBlkDataArrayNew::CreateExpandLine() const
{
    CSphereExpandLineArray lines;
    for (const CSphereBlkDataLineArray& chain : chainSet.chains) {
        if (!chain.IsClosed() || chain.size() < 2)
            continue;
        const std::size_t n = chain.size() - 1;
        auto flagAt = [&](std::size_t k) { return pool.GetAt(chain[k]).vertexFlag; };
        // The first position from k in the direction given whose vertex flag is not 0.
        auto corner = [&](std::size_t k, bool forward) {
            std::size_t m = k;
            do {
                m = forward ? (m + 1) % n : (m + n - 1) % n;
            } while (flagAt(m) == 0);
            return m;
        };
        for (std::size_t k = 0; k < n; ++k) {
            // Along the horizon the bow shapes already measure the circle between the chords exactly.
            if (flagAt(k) != 2 || std::fabs(pool.GetAt(chain[k]).altitude) <= 1e-6)
                continue;
            const std::size_t back = corner(k, false);
            if (flagAt(back) != 1)
                continue;
            const std::size_t ahead = corner(k, true);
            if (flagAt(ahead) != 1)
                continue;
            lines.emplace_back(pool.GetAt(chain[back]).xy, pool.GetAt(chain[k]).xy, pool.GetAt(chain[ahead]).xy);
        }
    }
    return lines;
}
