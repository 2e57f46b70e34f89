#pragma once
// A purchase order's outputs, shared by "PEDIDOS CRIADOS" and the orders control: the report
// "Impressão de Pedido" (TFrmDMImpPedido: the layouts PedidoProd, or PedidoProdCodLoja with the
// extra code column), its preview and PDF, the spreadsheet, and the e-mail with either attached.
// File names are "PEDIDO_" + the order's number made safe as a file name: the number is free
// text, and "/" or ".." in it must not point a path (or the deletion of the e-mail's file)
// outside its folder.
#include "purchasing/PlanilhaPedido.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

namespace ImpPedido {
// "PEDIDO_" + the number with every character but letters, digits, "-" and "_" made "_".
QString NomeArquivo(const QString& sNrPed);
} // namespace ImpPedido

class TFrmDMImpPedido {
public:
    TFrmDMImpPedido(TDMPrincipal& principal, int iCodPed, int iCodFor);

    int iCodPed;
    int iCodFor;
    QVariantMap QryPed, QryFor;
    QList<QVariantMap> QryItePed; // with CODIGOEXTRA and FABRICANTE
    QString sIncCodAut;           // CM_INC_COD_AUT

    void CarregaDados();
    // "PedidoProd" with "N", "PedidoProdCodLoja" otherwise.
    QString Layout() const;
    bool Imprimir(QWidget* pai = nullptr);
    // True when the PDF is in place (".PDF" added when the path lacks it).
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    std::unique_ptr<TRelatorio> relatorio();
    TDMPrincipal& m_p;
    QString m_erro;
};

class TSaidasPedido {
public:
    // bControle: the orders control (the extra columns of the spreadsheet, the question about
    // "ENVIADO" after an e-mail).
    TSaidasPedido(TDMPrincipal& principal, QWidget* pai, bool bControle);

    // Where to save; an empty answer saves nothing. The windows set them to their dialogs.
    std::function<QString(const QString& sSugerido)> EscolhePDF; // path without ".pdf"
    std::function<QString(const QString& sSugerido)> EscolheXLS; // path with its extension

    void Imprimir(int iCodPed);
    void SalvaPDF(int iCodPed);
    void SalvaXLS(int iCodPed);
    // The e-mail window with the order's PDF (or spreadsheet) attached; the file made for it is
    // removed once the window closes. In the control, an order not "ENVIADO" is offered the move.
    void EnviaEmail(int iCodPed, bool bXLS);

    TPlanilhaPedido Planilha(int iCodPed);

private:
    TDMPrincipal& m_p;
    QWidget* m_pai;
    bool m_bControle;
};
