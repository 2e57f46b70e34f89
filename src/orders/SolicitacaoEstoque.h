#pragma once
// One step of a stock-room request of a sale or order line ("SOLICITADO", "ENTREGUE",
// "DEVOLVIDO"): who acted ("POR") and whom the item went to ("PARA", the stock room being -5
// "ESTOQUE"), written as one new TAB_SOLI_ESTOQUE row. A request always goes to the stock room;
// a delivery or a return is between professionals.
#include <QList>
#include <QString>

class TDMPrincipal;

class TSolicitacaoEstoque {
public:
    static constexpr int kEstoque = -5;
    inline static const QString kNomeEstoque = QStringLiteral("ESTOQUE");

    struct TFuncionario {
        int iCod = -1;
        QString sNome;
    };
    // What the caller passes: the step, the line and its origin.
    struct TDados {
        QString sTipo;
        QString sTipoOrig;
        int iNumOrig = 0;
        int iCodPk = -1;
        int iCodOS = -1;
        int iCodVnd = -1;
    };

    TSolicitacaoEstoque(TDMPrincipal& principal, TDados dados);

    // The professionals not dismissed, by nickname, blank nicknames left out.
    const QList<TFuncionario>& Funcionarios() const { return m_funcionarios; }
    // Only the stock room can receive a request.
    bool ParaSoEstoque() const;
    // The professional the signed-in user is, preset as "POR" (request, delivery) or "PARA"
    // (return); -1 when none.
    int PorInicial() const;
    int ParaInicial() const;
    // The refusal of the two choices, empty when they may be stored.
    QString Recusa(int iPor, int iPara) const;
    // Stores the step and commits: its key, or -1 after the refusal or failure shown.
    int Grava(int iPor, int iPara);

private:
    QString nome(int iCod) const;
    TDMPrincipal& m_p;
    TDados m_d;
    QList<TFuncionario> m_funcionarios;
    int m_logado = -1;
};
