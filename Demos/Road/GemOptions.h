#pragma once
// One goal of an authored level: how many gems it asks for (authoring data).
struct GemOptions {
    int targetGemCount = 0;
};
