// group.dat as bytes: the store image written and read field by field, little-endian.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "scheduler/store/site_records.h"

// The whole image, every slot used or not: kStoreBytes bytes.
std::vector<std::uint8_t> EncodeStoreImage(const StoreImage& image);
// Fills every field of image from exactly kStoreBytes bytes.
void DecodeStoreImage(std::span<const std::uint8_t, kStoreBytes> bytes, StoreImage& image);
