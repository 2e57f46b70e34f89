#pragma once
// The customer and the vehicle of a service order, as the order window's customer menu and
// vehicle panel change them: the customer's name brought up to the register, the order moved to
// another customer (with its vehicle, payment control, payments, finance entries and invoices),
// the register data of the order's vehicle, and that data copied into the order.
//
// Each change is one transaction: a failure part-way leaves everything as it was, so an order's
// money is never split between two customers.
#include <QDateTime>
#include <QString>
#include <QVariantMap>

class TDMPrincipal;

class TClienteOs {
public:
    explicit TClienteOs(TDMPrincipal& principal);

    // The order's vehicle text: model, a blank and version, trimmed; a version "PADRAO" left
    // out and "NAO DEFINIDA" removed from it.
    static QString DescricaoVeiculo(const QString& sModelo, const QString& sVersao);

    // One row of the vehicle link (TAB_CTR_CLI_VEC) with the names of its register codes:
    // MONTADORA, MODELO, VERSAO, COR, MOTOR, TRANSMISSAO, COMBUSTIVEL, PLACA, ANO_MODELO, CHASSI,
    // RENAVAM, FROTA, CLIENTE, CHAVE, PERSONALIZADO. Empty when the row is gone.
    QVariantMap VisaoVeiculo(int iCodCtr);

    // The seven vehicle columns of the order (CM_VEC, CM_PLC_VEC, CM_COR_VEC, CM_FAB_VEC,
    // CM_ANO_VEC, CM_MTR_VEC, CM_CMB_VEC) as the vehicle view gives them.
    static QVariantMap CopiaVeiculo(const QVariantMap& visao);

    // "Atualizar na OS": the vehicle link's register data into the order; the link itself is
    // kept. False when the vehicle row is gone (nothing written).
    bool AtualizaVeiculoNaOs(int iCodOs, int iCodCtr);

    enum class TNome { Atualizado, Migrada, ClienteInexistente };
    // The order's customer name set to the register's (CM_RAZ_SOC), one Log.Txt line written.
    TNome AtualizaNome(int iCodOs);
    // The register name differs from the order's (an order without a customer never does).
    bool NomeDiferente(int iCodOs);

    enum class TTransferencia { Transferida, VeiculoInexistente };
    // The order moved to customer iCodCliNovo: the customer's vehicle row with the order's plate,
    // or a copy of the order's vehicle row made for him, linked and copied into the order; the
    // payment control, the payments of the order's invoices with their finance entries, and the
    // invoices carry the new customer. All of it or nothing (TErroBanco thrown, rolled back).
    // One Log.Txt line once it is stored.
    TTransferencia Transfere(int iCodOs, int iCodCliNovo);

    // The Log.Txt lines; bOrc: of a customer budget, in the budget's words.
    static QString LinhaTransferencia(int iCliAntigo, int iCliNovo, const QString& sLogado, const QString& sNumOs,
                                      const QDateTime& quando, bool bOrc = false);
    static QString LinhaNome(const QString& sAntigo, const QString& sNovo, const QString& sLogado, const QString& sNumOs,
                             const QDateTime& quando, bool bOrc = false);

    // The order's product and service lines with no description and a total of 0, left by a
    // line started and abandoned, deleted before a window that lists the lines opens.
    static void ApagaLinhasVazias(TDMPrincipal& principal, int iCodOs);

private:
    TDMPrincipal& m_p;
};
