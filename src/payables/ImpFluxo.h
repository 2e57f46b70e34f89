#pragma once
// The print buffer TAB_IMP_FLUXO of the cash flow and of the account statement: the lines of one
// print under a run code drawn from GEN_IMP_FLUXO_RELAT, so two prints at once never read each
// other's lines. The table is the connection's own (a temporary one), so no other station sees
// them and a print cut short by a lost connection or a killed program leaves none behind. The
// buffer lives as long as this object: its lines are written in one unit of work and deleted when
// it goes, whether the print ended well or not. The custom finance reports' buffer
// TAB_IMP_RELAT_FIN (6 columns, generators GEN_IMP_RELAT_FIN_*, also the connection's own) works
// the same way.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TDMPrincipal;

class TImpFluxo {
public:
    explicit TImpFluxo(TDMPrincipal& principal);
    // Another buffer of the same shape: table TAB_IMP_<sNome> with nColunas text columns, its keys
    // and run codes from GEN_IMP_<sNome>_PK and GEN_IMP_<sNome>_RELAT.
    TImpFluxo(TDMPrincipal& principal, const QString& sNome, int nColunas);
    ~TImpFluxo();
    TImpFluxo(const TImpFluxo&) = delete;
    TImpFluxo& operator=(const TImpFluxo&) = delete;

    int CodRelat() const { return m_iCodRelat; }
    // One line: texts of the columns (1 to 12 here) (cut to 100 characters) and their marks, by position.
    struct TLinha {
        QStringList textos, marcas;
    };
    // Writes the lines in order, in one unit of work.
    void Grava(const QList<TLinha>& linhas);
    // The lines of this print in the order written, as the layouts read them (CM_COL1_TXT ...).
    // Throws TErroBanco when fewer come back than were written (the connection was made anew
    // meanwhile, and the lines went with the old one): the print is repeated, never short.
    QList<QVariantMap> Linhas();

private:
    TDMPrincipal& m_p;
    QString m_sNome;
    int m_nColunas = 12;
    int m_iCodRelat = -1;
    qsizetype m_nGravadas = 0;
};
