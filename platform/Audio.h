#pragma once
// Audio playback: audio sources and clips on the platform's AudioDevice.
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "platform/AudioDevice.h"
