// Memory blocks of the host (BM*) and raw memory calls (BN*).
//
// A handle is a stable pointer to the block's data pointer: the data may move
// when the block is resized, the handle stays. Blocks that are not cleared
// are filled with the byte 0xA5, so that code relying on cleared memory
// without asking for it shows up in tests. Every call accepts null handles
// and pointers and unknown handles without harm.
#pragma once

#include "GSTypes.hpp"

// Flags of BMAllocateHandle / BMAllocatePtr and BMReallocHandle: either
// clear flag makes new bytes zero.
constexpr GSFlags ALLOCATE_CLEAR = 0x1;
constexpr GSFlags REALLOC_CLEAR = 0x2;

constexpr unsigned char BMUnclearedFill = 0xA5;

// Largest block this host hands out (1 GiB); larger requests are refused
// like any allocation that finds no memory, the same on every machine.
constexpr GSSize BMMaxBlockSize = GSSize(1) << 30;

// A handle of size bytes (0 is allowed); null for a negative size or one
// beyond BMMaxBlockSize.
GSHandle BMAllocateHandle(GSSize size, GSFlags flags, GSFlags reserved);
// Resizes the block of a handle, keeping its first min(old, new) bytes.
// Returns the same handle, or null (block unchanged) for a size that
// BMAllocateHandle refuses or an unknown handle.
GSHandle BMReallocHandle(GSHandle handle, GSSize newSize, GSFlags flags, GSFlags reserved);
// Frees the handle and sets *handle to null. An unknown handle is not
// touched and gives an error.
GSErrCode BMKillHandle(GSHandle* handle);
// Size of the block in bytes; 0 for null or unknown handles.
GSSize BMGetHandleSize(GSConstHandle handle);

GSPtr BMAllocatePtr(GSSize size, GSFlags flags, GSFlags reserved);
GSErrCode BMKillPtr(GSPtr* ptr);
GSSize BMGetPtrSize(GSConstPtr ptr);

// Error of BMKillHandle / BMKillPtr for a block this host did not allocate.
constexpr GSErrCode ErrMemoryBlockUnknown = static_cast<GSErrCode>(0x81000001u);

// Raw memory; a null pointer or a size below 1 does nothing.
void BNFillMemory(void* dest, GSSize size, unsigned char value);
void BNZeroMemory(void* dest, GSSize size);
void BNCopyMemory(void* dest, const void* source, GSSize size);
// As BNCopyMemory; the two ranges may overlap.
void BNMoveMemory(void* dest, const void* source, GSSize size);
