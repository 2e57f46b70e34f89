#pragma once
// The two standard tables per state that the NF-e preparation reads: the FCP rate (TAB_FCP_UF,
// 0 to 100 percent) and the interstate ICMS rate with the share due to the destination state
// (TAB_ICMS_INTER). Both hold one seeded row per state: only their numbers change here, never
// the state, and no row is added or removed. Rates are NUMERIC(18,2), kept as exact hundredths.
#include <QList>
#include <QString>
#include <QStringList>

class TDMPrincipal;

// "CADASTRO DE FCP PADRÃO": three lists of nine states each (AC-GO, MA-PR, RJ-TO), each with its
// own pending changes, stored when that list is posted.
class TFcpPadrao {
public:
    static constexpr int kGrades = 3;
    struct TLinha {
        int iChave = -1;
        QString sUF;
        QString sFcp;          // as shown or typed
        bool bAlterada = false;
    };
    explicit TFcpPadrao(TDMPrincipal& principal);

    // The nine state codes of a list.
    static QStringList UfsDaGrade(int iGrade);
    // Reads the three lists; pending changes are dropped.
    void Abre();
    void AbreGrade(int iGrade);
    const QList<TLinha>& Linhas(int iGrade) const { return m_linhas[iGrade]; }
    // A value typed into a row's "%": pending until the list is posted.
    void Define(int iGrade, int iLinha, const QString& sFcp);
    bool Pendente(int iGrade) const;
    bool AlgumPendente() const;
    // Posts the list's pending rows in one unit of work. A value that is not a number from 0 to
    // 100 is told ("O valor digitado não é válido!") and nothing of the list is stored; the
    // change stays pending. A row another station removed is told too.
    bool Salva(int iGrade);
    void Cancela(int iGrade);

private:
    TDMPrincipal& m_p;
    QList<TLinha> m_linhas[kGrades];
};

// "CADASTRO DE ICMS INTER. PADRÃO": one row per destination state, each change stored at once.
class TIcmsInterPadrao {
public:
    struct TLinha {
        int iChave = -1;
        QString sUF;
        qint64 aliquota = 0; // hundredths of a percent
        qint64 partilha = 0;
    };
    struct TOpcao {
        QString sTexto;
        int iValor;
    };
    explicit TIcmsInterPadrao(TDMPrincipal& principal);

    // The choices of the two lists: "4%" (4) ..., "40% em 2016" (40) ...
    static const QList<TOpcao>& Aliquotas();
    static const QList<TOpcao>& Partilhas();

    void Abre();
    const QList<TLinha>& Linhas() const { return m_linhas; }
    // The row's rate or sharing set and stored at once; only the lists' values are taken. False,
    // with the notice told, when refused (another station removed the row).
    bool DefineAliquota(int iLinha, int iAliquota);
    bool DefinePartilha(int iLinha, int iPartilha);

private:
    bool grava(int iLinha, const char* sColuna, int iValor, const QList<TOpcao>& opcoes);
    TDMPrincipal& m_p;
    QList<TLinha> m_linhas;
};
