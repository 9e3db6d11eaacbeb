#!/usr/bin/env python3
# Computes the expected values of the match statistics tests from the formulas, on their own:
# the log-likelihood ratio is N times the expected log ratio of the most likely result
# distributions under each hypothesis. For three results the most likely distributions are
# found by maximizing the likelihood directly over the one free parameter the constraint
# leaves; for five, by solving the Lagrange condition q_i = p_i / (1 + x a_i). Run once; its
# output is written into MatchStatisticsTest.cpp.
import math

Z975 = 1.959963984540054
NELO_PER_T = 800 / math.log(10)


def regularize(counts):
    return [c if c else 1e-3 for c in counts]


def pdf_of(counts):
    n = sum(counts)
    return n, [c / n for c in counts], [i / (len(counts) - 1) for i in range(len(counts))]


def moments(values, q):
    mean = sum(v * p for v, p in zip(values, q))
    return mean, sum(p * (v - mean) ** 2 for v, p in zip(values, q))


def golden_max(f, lo, hi):
    g = (math.sqrt(5) - 1) / 2
    for _ in range(300):
        a, b = hi - g * (hi - lo), lo + g * (hi - lo)
        if f(a) > f(b):
            hi = b
        else:
            lo = a
    return (lo + hi) / 2


def bisect(f, lo, hi):
    flo = f(lo)
    for _ in range(300):
        mid = (lo + hi) / 2
        if (f(mid) > 0) == (flo > 0):
            lo, flo = mid, f(mid)
        else:
            hi = mid
    return (lo + hi) / 2


def loglik(p, q):
    return sum(pi * math.log(qi) for pi, qi in zip(p, q))


# Three results (loss, draw, win = 0, 1/2, 1): qW free, qD = 2(s - qW), qL = 1 - qD - qW.
def trinomial_with_mean(p, s):
    def q_of(qw):
        qd = 2 * (s - qw)
        return [1 - qd - qw, qd, qw]
    lo, hi = max(0.0, s - 0.5) + 1e-15, min(s, 1.0) - 1e-15
    return q_of(golden_max(lambda qw: loglik(p, q_of(qw)), lo, hi))


# Three results with (mean - 1/2) / deviation = t: for each qW the qL that meets it.
def trinomial_with_t(p, t):
    values = [0, 0.5, 1]

    def q_of(qw):
        def gap(ql):
            q = [ql, 1 - ql - qw, qw]
            mean, var = moments(values, q)
            return (mean - 0.5) - t * math.sqrt(var)
        ql = bisect(gap, 1e-15, 1 - qw - 1e-15)
        return [ql, 1 - ql - qw, qw]

    def feasible_ll(qw):
        q = q_of(qw)
        return loglik(p, q) if min(q) > 0 else -1e300
    return q_of(golden_max(feasible_ll, 1e-9, 1 - 1e-9))


def tilt(a, p):
    x = bisect(lambda x: sum(pi * ai / (1 + x * ai) for ai, pi in zip(a, p)),
               -1 / max(a) + 1e-12, -1 / min(a) - 1e-12)
    return [pi / (1 + x * ai) for ai, pi in zip(a, p)]


def penta_with_mean(p, values, s):
    return tilt([v - s for v in values], p)


def penta_with_t(p, values, t):
    q = [1 / len(p)] * len(p)
    for _ in range(200):
        mean, var = moments(values, q)
        sd = math.sqrt(var)
        a = [v - 0.5 - t * sd * (1 + ((mean - v) / sd) ** 2) / 2 for v in values]
        q = tilt(a, p)
    return q


def llr(counts, elo0, elo1, model):
    n, p, values = pdf_of(regularize(counts))
    if model == "logistic":
        s0, s1 = [1 / (1 + 10 ** (-e / 400)) for e in (elo0, elo1)]
        fit = trinomial_with_mean if len(p) == 3 else lambda p, s: penta_with_mean(p, values, s)
    else:
        scale = 1 if len(p) == 3 else math.sqrt(2)
        s0, s1 = [e / NELO_PER_T * scale for e in (elo0, elo1)]
        fit = trinomial_with_t if len(p) == 3 else lambda p, t: penta_with_t(p, values, t)
    q0, q1 = fit(p, s0), fit(p, s1)
    return n * sum(pi * (math.log(b) - math.log(a)) for pi, a, b in zip(p, q0, q1))


def elo(counts):
    n, p, values = pdf_of(regularize(counts))
    mean, var = moments(values, p)
    per_game_var = var * (2 if len(p) == 5 else 1)
    games = n * (2 if len(p) == 5 else 1)
    err = math.sqrt(per_game_var / games)
    e = lambda s: -400 * math.log10(1 / s - 1)
    margin = (e(mean + Z975 * err) - e(mean - Z975 * err)) / 2
    los = 0.5 * math.erfc(-((mean - 0.5) / err) / math.sqrt(2))
    nelo = (mean - 0.5) / math.sqrt(per_game_var) * NELO_PER_T
    return e(mean), margin, nelo, los


TRINOMIAL = [(60, 100, 40), (200, 500, 260), (0, 30, 10), (12, 20, 8)]  # L, D, W
PENTANOMIAL = [(5, 60, 120, 80, 10), (0, 10, 40, 30, 5), (20, 80, 200, 70, 10)]
for counts in TRINOMIAL + PENTANOMIAL:
    print(counts, "elo %.6f margin %.6f nelo %.6f los %.6f" % elo(counts))
    print("   logistic(0,5) %.6f  normalized(0,5) %.6f  logistic(-3,1) %.6f normalized(-3,1) %.6f" % (
        llr(counts, 0, 5, "logistic"), llr(counts, 0, 5, "normalized"),
        llr(counts, -3, 1, "logistic"), llr(counts, -3, 1, "normalized")))
for alpha, beta in [(0.05, 0.05), (0.05, 0.1)]:
    print(alpha, beta, math.log(beta / (1 - alpha)), math.log((1 - beta) / alpha))
