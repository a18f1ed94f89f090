// Parameter lists as the host model keeps them (internal to the stand-in).
//
// What a list shares with every list of its shape (the parameters' types, names, descriptions, array shapes,
// flags, value lists, and how many values each holds) is kept once, in a layout that also holds the entries of
// the parameter handle made ready but for their values. A list keeps its layout and its values in one block.
// Handing out the parameters of a placed object then reads that block and the shared layout, which stays in
// cache from one object of a library part to the next, instead of every parameter's strings and vectors.
#pragma once

#include "HostLibrary.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace HostModel {

using ParamList = std::vector<HostLibParam>;

// How many cells the parameter has: dim1 * dim2 for an array, else one.
std::size_t CellCount(const HostLibParam& param);

class ParamLayout {
public:
    // The layout of the list; the values of its parameters are not kept.
    explicit ParamLayout(const ParamList& params);

    // Whether the list has this layout.
    bool Fits(const ParamList& params) const;
    static std::size_t HashOf(const ParamList& params);

    struct Counts {
        std::size_t numbers = 0;
        std::size_t texts = 0;
    };
    std::size_t Size() const { return shapes_.size(); }
    // The parameter without its values, and how many values it holds.
    const HostLibParam& Shape(std::size_t i) const { return shapes_[i]; }
    const Counts& ValueCounts(std::size_t i) const { return counts_[i]; }
    // How many numbers the parameters hold together.
    std::size_t NumberTotal() const { return numberTotal_; }
    // The handle entries of the parameters, filled but for their values (zero there).
    const std::vector<API_AddParType>& Entries() const { return entries_; }

private:
    std::vector<HostLibParam> shapes_;
    std::vector<Counts> counts_;
    std::vector<API_AddParType> entries_;
    std::size_t numberTotal_ = 0;
};

// The layouts in use, one of each shape. Layouts no list holds any more are let go from time to time.
class ParamLayouts {
public:
    std::shared_ptr<const ParamLayout> Intern(const ParamList& params);

private:
    void Sweep();

    std::unordered_multimap<std::size_t, std::shared_ptr<const ParamLayout>> byHash_;
    std::size_t sweepAt_ = 64;
};

class StoredParams {
public:
    // No parameter list at all (an element whose memo has none).
    StoredParams() = default;
    StoredParams(std::shared_ptr<const ParamLayout> layout, const ParamList& params);

    bool Has() const { return layout_ != nullptr; }
    ParamList List() const;
    // A new parameter handle of the list (ACAPI_DisposeAddParHdl frees it); null when the memory cannot be had.
    API_AddParType** ToHandle() const;

private:
    std::shared_ptr<const ParamLayout> layout_;
    // Every number (four units each, as its bytes), then every text: its length in two units, then its units.
    std::u16string values_;
};

}  // namespace HostModel
