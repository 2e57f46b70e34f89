#pragma once
// What the RPS of the NFS-e engine's cities needs of its service order, as a neutral source the
// orders fill from their own folder (orders/OrdemRpsZvOs.cpp plugs the readers in): the order's
// taker and services total and discount, the words of its description, the hold of its row while
// its RPS is made, and the issued note's number written back into it.
#include <QDate>
#include <QString>

#include <functional>

class TDMPrincipal;

struct TOrdemRpsZv {
    bool bExiste = false;
    int iCodCli = -1;
    double dTotSv = 0;   // the services total
    double dTotDesc = 0; // the services discount
    QString sNumero;     // the order's number as shown
    QString sVeiculo, sPlaca;
    QDate dSaida; // the vehicle's exit, invalid when none
    QDate dEntrada;
    QString sCliente;
    bool bCancelada = false; // the order was cancelled: it has no service to invoice
};

namespace OrdemRpsZv {

struct TLigacoes {
    std::function<TOrdemRpsZv(TDMPrincipal&, int iCodOs)> Le;
    // Holds the order's row inside the caller's unit of work.
    std::function<void(TDMPrincipal&, int iCodOs)> Trava;
    // The order's note number, inside the caller's unit of work.
    std::function<void(TDMPrincipal&, int iCodOs, const QString& sNumero)> GravaNumeroNota;
    // The key of the service order of that number, -1 when there is none.
    std::function<int(TDMPrincipal&, int iNumero)> CodigoDoNumero;
};
// Plugged in once by the orders; an order read without them does not exist.
void Liga(const TLigacoes& ligacoes);
TOrdemRpsZv Le(TDMPrincipal& dm, int iCodOs);
// The words every family opens the service description with: the order's number and, for an
// order with a vehicle or a plate, the line "VEICULO: ... PLACA:...". An order without either
// (a counter sale's service) has no vehicle line.
QString Referencia(const QString& sNumero, const QString& sVeiculo, const QString& sPlaca);
QString Referencia(const TOrdemRpsZv& os);
void Trava(TDMPrincipal& dm, int iCodOs);
void GravaNumeroNota(TDMPrincipal& dm, int iCodOs, const QString& sNumero);
int CodigoDoNumero(TDMPrincipal& dm, int iNumero);
// The refusal of a send for an order cancelled after its RPS was prepared (it has no service left
// to invoice: its note would outlive it); empty when the order stands or there is none.
QString RecusaOrdemCancelada(TDMPrincipal& dm, int iCodOs);

} // namespace OrdemRpsZv
