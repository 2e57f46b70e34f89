#pragma once
// The situation of an order (a label of the shop's own register, beside its status): the labels
// offered for orders, the choice stored with the user who authorised it (right 226), its
// removal, and the history the order's trigger keeps of every change. Situations may be set on
// orders in any status; only the right guards the choice.
#include "context/Janelas.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class TDMPrincipal;
class TOs;

class TSituacoesOs {
public:
    TSituacoesOs(TDMPrincipal& principal, TOs& os);

    static const QString kSemSituacao;    // "SEM SITUAÇÃO"
    static const QString kOsSendoFeita;   // the refusal on an unsaved order

    // The labels offered on orders (CM_OS "S") by key: label and code.
    QList<QPair<QString, int>> Situacoes() const;
    // The order has a number; otherwise the refusal and false.
    bool PodeUsar();
    // The label shown in the box chosen: right 226, then its code (the item's own, as two labels
    // may share a text; otherwise the lowest key of that text, 0 when none matches) stored with the
    // authorising user. True when stored. The order is read again.
    bool Escolhe(const QString& sTexto, int iCodItem = 0);
    // The register's choice (iCodSituacao of the main module, above 0): stored with the
    // authorising user of the right checked before the register opened.
    bool Grava(int iCodSituacao);
    // The remove button: -1 with the current user, no right needed.
    bool Remove();

    struct THistorico {
        QString sSituacao, sUsuario, sData, sHora;
    };
    QList<THistorico> Historico() const;
    // The label of the order's current situation, empty for none.
    QString Atual() const;

    // "Marcar como Entregue (Retirado)" of the product line iCodPos: the order shown, lines, a
    // number, the edit and correction guards, the line's latest stock request "SOLICITADO", right
    // 232; then the delivery is recorded by the stock-request window, opened by `abre` with its
    // properties. True when the window was opened.
    bool MarcaEntregue(int iCodPos, int iQtdLinhas, const QString& sStatusSolicitacao,
                       const std::function<int(const QString&, const Janelas::Propriedades&)>& abre);

private:
    bool grava(int iCod, int iCodUsr, const QString& sNomUsr);

    TDMPrincipal& m_p;
    TOs& m_os;
};
