#pragma once
// The fill-in defaults ("padrões de preenchimento") of the fiscal documents: the tax codes a new
// document's item takes when its product or service has none of its own. NF-e keeps one row per
// use in TAB_PADROES_NFE ("SAÍDA", "ENTRADA", "DEVOLUÇÃO"), NFC-e one row in TAB_PADROES_NFCE and
// SAT CF-e one row in TAB_PADROES_SAT. The three windows edit a copy (Padrao) and call Salva, which
// checks it in a fixed order (the first failure is told under "Aviso" and nothing is written),
// then inserts or updates the row. Whether the preparation windows tell that a default is missing
// is the settings row's flag (CM_INF_PREENCHE_NFE/_NFCE/_SAT: "S" tell, "N" never).
#include "core/Dinheiro.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>

class TDMPrincipal;

enum class TTipoPadrao { NFe, NFCe, SAT };

// One tax group of a default: how it is worked out, its rate and its amount.
struct TCalculoPadrao {
    QString calculo;     // "Percentual", "Valor", "Não calcular" ("Não informar": SAT's ST)
    double percentual = 0;
    TCentavos valor;
    bool operator==(const TCalculoPadrao&) const = default;
};

struct TPadraoPreenchimento {
    // The four groups in their order; NFC-e has no ST pair.
    enum Grupo { PIS, PISST, COFINS, COFINSST };

    QString sTipo;       // NF-e: the use
    QString cfop;        // NF-e: CM_CFOP_INTERNO; NFC-e and SAT: CM_CFOP (products)
    QString cfop2;       // NF-e: CM_CFOP_INTERESTADUAL; NFC-e and SAT: CM_CFOP_SV (services)
    double aliquotaIcms = 0; // SAT only
    QString origem;      // "0" ... "8"
    QString cstCsosn;
    QString cstPis;      // NFC-e: "-1" is a situation not informed
    QString cstCofins;
    std::array<TCalculoPadrao, 4> grupos;
    bool operator==(const TPadraoPreenchimento&) const = default;
};

class TPadroesPreenchimento {
public:
    TPadroesPreenchimento(TDMPrincipal& principal, TTipoPadrao tipo) : m_p(principal), m_tipo(tipo) {}

    TTipoPadrao Tipo() const { return m_tipo; }
    bool TemST() const { return m_tipo != TTipoPadrao::NFCe; }

    static inline const QString kPercentual = QStringLiteral("Percentual");
    static inline const QString kValor = QStringLiteral("Valor");
    static QString NaoCalcular(); // "Não calcular"
    static QString NaoInformar(); // "Não informar"
    // The modes the group's "Cálculo por" list offers.
    QStringList Modos(TPadraoPreenchimento::Grupo grupo) const;
    // Which panel a mode shows: the rate ("Percentual" or any mode not known), the amount
    // ("Valor") or none ("Não calcular", "Não informar").
    static bool MostraPercentual(const QString& modo);
    static bool MostraValor(const QString& modo);

    // The lists as the window shows them: code and the text shown, from the shared code tables,
    // filtered as the document allows.
    using TItens = QList<QPair<QString, QString>>;
    static const TItens& Origens();
    TItens SituacoesICMS() const;
    TItens SituacoesPisCofins() const;

    // Reads the default (NF-e: of the use sTipo); without one a new default is filled in as the
    // document's kind starts it (SAT: with the SAT settings' CFOPs when each has 4 characters).
    // True when the row exists.
    bool Abre(const QString& sTipo = QString(), const QString& sCFOPProd = QString(), const QString& sCFOPServ = QString());
    bool Existe() const { return m_chave > 0; }
    TPadraoPreenchimento Padrao;
    bool Modificado() const { return !(Padrao == m_lido) || !Existe(); }

    // The first check the copy fails, as the user is told it; empty when it passes.
    QString Verifica() const;
    // Checks and writes the row; false, after the notice, when refused or not written.
    bool Salva();
    // Deletes the row (the window asks first).
    bool Apaga();

    // The notice flag of this document in the settings row: true when it says "N" (never tell).
    bool NaoAvisar();
    bool DefineNaoAvisar(bool bNaoAvisar);
    static QString CampoAviso(TTipoPadrao tipo);

private:
    QString tabela() const;
    QString chave() const;
    int procuraChave(const QString& sTipo) const;
    QList<QPair<QString, QVariant>> colunas() const;
    bool grava(int chave, bool bInsere, QString& erro, bool& bDuplicada) const;

    TDMPrincipal& m_p;
    TTipoPadrao m_tipo;
    int m_chave = -1;
    TPadraoPreenchimento m_lido;
};
