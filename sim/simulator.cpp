// Motion simulator in the window.
#include "sim/simulator.h"
#include "app/commands.h"

// Each operation runs its rule first, then hands the returned change flags to ShowChanges.
void ResetSimulation()
{
    ShowChanges(RunReset());
}

void StartSimulation()
{
    ShowChanges(RunStart());
}

void StopSimulation()
{
    ShowChanges(RunStop());
}

void SimulationTick()
{
    ShowChanges(RunTick());
}
