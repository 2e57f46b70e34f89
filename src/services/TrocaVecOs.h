#pragma once
// Replacing the vehicle copied into a service order or a customer budget by another vehicle of
// the same customer (the work of TFrmAtuVecOs). The document is named by its key and read again
// before the change, so a document another station closed meanwhile is refused and a vehicle that
// is not the document's customer's is never copied in. The vehicle columns go into the open
// document of the window that opened the change (GravaNoDocumento), posted there with what was
// typed in it; without such a window they are written straight into the TAB_CAD_OS row in one
// unit of work. The log line follows the write, so it never tells of a change that was not kept.
#include "customers/VeiculosCli.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QSqlQueryModel;
class TDMPrincipal;

class TTrocaVecOs {
public:
    explicit TTrocaVecOs(TDMPrincipal& principal) : m_p(principal) {}

    int iCodOS = 0;    // the document (CM_COD_OS)
    int iCodCli = -1;  // the customer whose vehicles are listed; the document's own when not above 0
    // A customer budget rather than a service order: the opener's word until the document is
    // read, then the stored row's kind (CM_TIP), so a budget is never asked about or logged as an
    // order.
    bool bOrc = false;
    // The opener's open document takes the vehicle columns (name -> value) into its record and
    // posts it; false when its post was refused (its notice given).
    std::function<bool(const QVariantMap& colunas)> GravaNoDocumento;

    // What must hold before the window opens: the document exists, is not closed
    // (PodeAlterar) and the user holds right 58 "Alterar veículo da Ordem de Serviço" (another
    // user may authorise). The opener checks the block flag of the order only.
    bool PodeAbrir();
    // A document in "CANCELADA", "CAIXA", "CARTEIRA", "FATURADA" or "QUITADA" refuses the change
    // with "Essa OS está marcada como: <status>, Portanto não poderá ser alterada." (a budget:
    // "Esse ORÇAMENTO está marcado como: <status>, Portanto não poderá ser alterado.").
    bool PodeAlterar();
    // The document's CM_NOM_CLI, shown above the list when the opener gave no name.
    QString NomeCliente();
    // iCodCli, or the document's customer when it is not above 0.
    int ClienteAtual();

    // The customer's vehicles, narrowed by the filled filter (model, plate or fleet number
    // containing the text).
    void AbreLista(QSqlQueryModel& modelo, const TVeiculosCli::TFiltro& filtro);

    // The vehicle text of the document: the model, a blank and the version, where a version of
    // exactly "PADRAO" counts as none and every "NAO DEFINIDA" is taken out (blanks kept, as the
    // document has always stored them: "GOL " for a standard version).
    static QString TextoVeiculo(const QString& sModelo, const QString& sVersao);

    // "Utilizar esse veículo " with the vehicle of that CM_COD_CTR (0 or below: none chosen):
    // the notice or the question, then the change. True once the document holds the vehicle.
    bool Utiliza(int iCodCtr);

private:
    // The document's customer; 0 when the document does not exist.
    int clienteDoDocumento();
    QString aviso(const char* sOS, const char* sOrc) const;
    TDMPrincipal& m_p;
};
