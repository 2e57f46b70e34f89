#pragma once
// The situation of a counter sale (a label of the shop's register beside its status): the labels
// offered for sales (CM_VND "S"), the choice in the register ("..." after right 225) or in the box,
// its removal, and the history the sale's trigger TAB_VND_BAL_BU0 keeps of every change. A
// situation may be set on a sale in any status, cancelled and being corrected included; a sale
// still without a number refuses all of it. Each change is one update of the sale row, written
// and committed at once; the window reads the sale again afterwards.
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class TDMPrincipal;

class TSituacoesVenda {
public:
    // bOrcamento: a sales quote's, whose labels are those marked for quotes (CM_ORC_VND "S").
    TSituacoesVenda(TDMPrincipal& principal, int iCodVnd, bool bOrcamento = false)
        : m_p(principal), m_iCodVnd(iCodVnd), m_bOrcamento(bOrcamento)
    {
    }

    static const QString kSemSituacao;     // "SEM SITUAÇÃO"
    static const QString kVendaSendoFeita; // the refusal on a sale without a number
    static constexpr int kDireito = 225;   // "Alterar Situação" of sales

    // The labels offered on sales, in the database's order: label and code.
    QList<QPair<QString, int>> Situacoes() const;
    // The sale exists and has a number; otherwise the notice and false.
    bool PodeUsar();
    // "...": right 225, then the register opened by `abre` for the kind "VENDA" (true when it
    // closed with a choice, left in TDMPrincipal::iCodSituacao). A choice above 0 is stored with
    // the user who granted the right; a cancelled one leaves iCodSituacao at -1. True when stored.
    bool Seleciona(const std::function<bool()>& abre);
    // The label shown in the box when its list closes: right 225, then the first label of that
    // text (0 when none matches) stored with the user who granted it. True when stored.
    bool Escolhe(const QString& sTexto);
    // The remove button: -1 with the signed-in user, no right needed.
    bool Remove();

    struct THistorico {
        QString sSituacao, sUsuario, sData, sHora;
    };
    // The sale's history, newest first; a key of 0 or less shows as "SEM SITUAÇÃO", a label
    // deleted since as an empty name.
    QList<THistorico> Historico() const;

private:
    bool grava(int iCod, int iCodUsr, const QString& sNomUsr);
    bool gravaPeloAutorizador(int iCod);

    TDMPrincipal& m_p;
    int m_iCodVnd;
    bool m_bOrcamento;
};
