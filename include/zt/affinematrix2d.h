// ztAffineMatrix2D: a 2-D affine transform (a 2 x 2 matrix and a
// translation), as device contexts take it for world transforms.
#ifndef ZT_AFFINEMATRIX2D_H
#define ZT_AFFINEMATRIX2D_H

#include "zt/defs.h"
#include "zt/gdicmn.h"

// Keeps a transform that starts as the identity and is built up in place. Translate and Scale act
// in the coordinates set up so far, so a later call affects points first and call order matters.
struct ztMatrix2D
{
    ztMatrix2D(double v11 = 1, double v12 = 0, double v21 = 0, double v22 = 1)
        : m_11(v11), m_12(v12), m_21(v21), m_22(v22)
    {
    }
    double m_11, m_12, m_21, m_22;
};

class ZTDLLIMPEXP ztAffineMatrix2D
{
public:
    ztAffineMatrix2D() : m_tx(0), m_ty(0) {}

    void Set(const ztMatrix2D& mat2D, const ztRealPoint& tr)
    {
        m_mat = mat2D;
        m_tx = tr.x;
        m_ty = tr.y;
    }
    // Either pointer may be null to skip that part.
    void Get(ztMatrix2D* mat2D, ztRealPoint* tr) const
    {
        if (mat2D)
            *mat2D = m_mat;
        if (tr)
            *tr = ztRealPoint(m_tx, m_ty);
    }
    // Compares exactly, so a matrix that rounding left slightly off gives false.
    bool IsIdentity() const
    {
        return m_mat.m_11 == 1 && m_mat.m_12 == 0 && m_mat.m_21 == 0 && m_mat.m_22 == 1 &&
               m_tx == 0 && m_ty == 0;
    }
    bool IsEqual(const ztAffineMatrix2D& t) const
    {
        return m_mat.m_11 == t.m_mat.m_11 && m_mat.m_12 == t.m_mat.m_12 &&
               m_mat.m_21 == t.m_mat.m_21 && m_mat.m_22 == t.m_mat.m_22 && m_tx == t.m_tx &&
               m_ty == t.m_ty;
    }
    bool operator==(const ztAffineMatrix2D& t) const { return IsEqual(t); }
    bool operator!=(const ztAffineMatrix2D& t) const { return !IsEqual(t); }

    void Translate(double dx, double dy)
    {
        // The offset passes through the matrix first: after Scale(2, 3), Translate(5, 1) adds 10
        // and 3.
        m_tx += m_mat.m_11 * dx + m_mat.m_21 * dy;
        m_ty += m_mat.m_12 * dx + m_mat.m_22 * dy;
    }
    void Scale(double xScale, double yScale)
    {
        // Scales by rows and leaves the translation alone, so the current origin stays put.
        m_mat.m_11 *= xScale;
        m_mat.m_12 *= xScale;
        m_mat.m_21 *= yScale;
        m_mat.m_22 *= yScale;
    }

private:
    ztMatrix2D m_mat;
    double m_tx, m_ty;
};

#endif // ZT_AFFINEMATRIX2D_H
