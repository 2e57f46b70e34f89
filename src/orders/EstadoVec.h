#pragma once
// The state a vehicle arrived in, written down at check-in for the customer to sign: one row of
// TAB_EST_ADO_VEC per order, started the first time the order's state is opened (mileage from the
// order) and kept only once saved. A closed order (cancelled, in the cash desk, on the wallet,
// paid, invoiced) refuses every change.
#include <QString>
#include <QStringList>

#include <optional>

class TDMPrincipal;

class TEstadoVec {
public:
    struct TEstado {
        int iCodAdo = 0; // 0 while the row is not saved
        QString sTipo;   // "CAR", "MOT", "CMH" or empty
        QString sKm, sCombustivel, sPneus;
        QString sLatEsq, sLatDir, sFrente, sTraseira, sSuperior, sInterno;
        QString sObs;
        bool operator==(const TEstado&) const = default;
    };
    // The order's customer and vehicle as the window and the print show them.
    struct TCabecalho {
        QString sNome, sVeiculo, sPlaca, sAno, sCombustivel, sCor, sMotor;
        QString sDocumento, sRgIe, sTelefones;
        QString sStatus;
        bool bAvulso = false; // a walk-in budget
    };

    TEstadoVec(TDMPrincipal& principal, int iCodOs);

    static const QStringList& TiposCodigo();   // "CAR", "MOT", "CMH"
    static const QStringList& TiposTexto();    // "Carro", "Moto", "Caminhão"
    static const QStringList& NiveisCombustivel();
    static bool StatusFechado(const QString& sStatus);
    static QString MensagemFechada(const QString& sStatus);

    // The order; none when it does not exist.
    std::optional<TCabecalho> Cabecalho();
    // The saved state, or a new one (iCodAdo 0) with the order's mileage.
    TEstado Le();
    // The closed order's message, empty when the order may change.
    QString Bloqueio();
    // Inserts or updates the order's row and commits. False with Erro() when the order is closed or
    // no key could be had ("Não foi possível salvar o registro, tente novamente"); the key of a new
    // row goes into estado.
    bool Salva(TEstado& estado);
    QString Erro() const { return m_erro; }

private:
    TDMPrincipal& m_p;
    int m_iCodOs;
    QString m_erro;
};
