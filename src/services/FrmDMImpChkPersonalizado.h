#pragma once
// "Impressao da CheckList Personalizado": the shop's own check list (TAB_ITEM_CHK_LIST) on a form
// filled in by hand: the customer and vehicle boxes, one line per item with its printed number
// (CM_NUM_ORD followed by "º"), in key order, and the good/regular/replace boxes.
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMImpChkPersonalizado {
public:
    explicit TFrmDMImpChkPersonalizado(TDMPrincipal& principal);

    QString TipoImp; // "TipoPersonalizado"

    // QryAut: the company row.
    void AbreEmpresa();
    // QryItens: the items of the list CODCHK, in key order, each with its "Numero".
    void AbreItens(int iCodChk);
    const QList<QVariantMap>& Itens() const { return m_itens; }
    // "1º" for 1; empty for an item without a number.
    static QString Numero(const QVariant& vNumOrd);

    // The preview, from which the user prints; false (Erro() says why) for another kind or when
    // the form cannot be laid out.
    bool Imprimir(QWidget* pai = nullptr);
    bool GeraPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    bool emite(const std::function<bool(TRelatorio&)>& saida);
    TDMPrincipal& m_p;
    QString m_erro;
    QVariantMap m_empresa;
    QList<QVariantMap> m_itens;
};
