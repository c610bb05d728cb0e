#pragma once

namespace soundgen {

// Two-pole state-variable filter in trapezoidal form: it stays stable while its cutoff is
// swept every sample, which the whoosh and the shutter rely on.
class Filter {
public:
    struct Output {
        double low;
        double band;
        double high;
    };

    explicit Filter(double q) : k_(1.0 / q) {}

    Output Process(double input, double cutoffHz);

private:
    double k_;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

}  // namespace soundgen
