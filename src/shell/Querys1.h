#pragma once
// The shared posting module: made at start, owned by the main module.
#include <QObject>

class TDMPrincipal;

class TFrmQuerys1 : public QObject {
    Q_OBJECT
public:
    explicit TFrmQuerys1(TDMPrincipal& principal, QObject* parent = nullptr);

    // Fills the main module's online-service settings from the installation's settings
    // (section "Online" of Instalacao.ini; passwords are kept there encrypted).
    void obteminfo();

    // Whether the customer's debts block new business with him (services/CliBloq.h): never when
    // his CM_BLOQ_SALDO is "N"; overdue debt under CM_BLOQ_CLI, open debt under CM_BLOQ_CLI_ABERTO.
    bool ClienteBloqueado(int iCodCli);
    bool ClienteDevedor(int iCodCli);
    bool ClienteEmAberto(int iCodCli);

    // Whether a document's invoice may be reopened: only an invoice of exactly one item, and that
    // item an order ("OS"), a deductible ("FRANQUIA") or a sale ("VENDA"). False for no invoice (-1).
    bool PodeReabrir(int iCodFatura);

private:
    TDMPrincipal& m_principal;
};
