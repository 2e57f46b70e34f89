#pragma once
// The natural-gas (GNV) conversion records (TAB_REL_GNV): one row per installation, substitution
// or maintenance of a gas kit on a customer's vehicle, with copies of the customer's and the
// vehicle's data taken when the record is made. The window "GNV" (TFrmGNV) shows one at a time;
// its prints (GnvImpressoes.h) read the record with the customer and vehicle rows given here.
//
// A new record takes its key from the table's generator at once: that key is the certificate
// number proposed ("N° do Atestado") and the key the record is stored under, whatever other
// stations save meanwhile. A record left unsaved leaves its number unused.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class TDMPrincipal;

// A record as its columns (upper-case names) and values.
using TFichaGnv = QVariantMap;

class TGnv {
public:
    explicit TGnv(TDMPrincipal& principal) : m_p(principal) {}

    // The highest key (QryCount), 0 for an empty table.
    int MaiorCodigo();
    // The record of that key; empty when there is none.
    TFichaGnv Le(int iCodGnv);
    // The keys of the customer's records, in key order.
    QList<int> DoCliente(int iCodCli);
    // The stored key next to iCodGnv in the whole table (bAcima: above it, else below); 0 when none.
    int Vizinho(int iCodGnv, bool bAcima);
    int MenorCodigo();

    // The vehicle of a customer's vehicle link with its names looked up (QryCtrVec): MONTADORA,
    // MODELO, VERSAO, COR, MOTOR, TRANSMISSAO, COMBUSTIVEL, PLACA, ANO, ANO_FAB, CHASSIS, RENAVAM,
    // FROTA, CODCLI, CODCTR. Empty when the link does not exist.
    QVariantMap Veiculo(int iCodCtr);
    // The customer row (QryCli), every column; empty when there is none.
    QVariantMap Cliente(int iCodCli);
    // The customer's vehicles (TFrmFuncoes.Conta on TAB_CTR_CLI_VEC); -1 on a database error.
    int VeiculosDoCliente(int iCodCli);

    enum class TNovo { Criado, SemCliente, SemVeiculo };
    // A new record for the customer and vehicle chosen (QrygnvNewRecord): the copies, "homo" and
    // "ini", and the key taken now as the proposed number. Without a customer or a vehicle its
    // message is shown and nothing is made. A key that cannot be had leaves CM_COD_GNV 0: the
    // save then tries again.
    TNovo Novo(int iCodCli, int iCodCtr, TFichaGnv& ficha);

    // Stores the record: a new one (bNovo) is inserted under its key (taken now when it has
    // none), an existing one updated. The values are checked against their columns first. False,
    // after the notice, when refused; the record is then as it was given, still to be saved.
    bool Salva(TFichaGnv& ficha, bool bNovo);

    // "Atualizar veiculo": the record's vehicle copied again from the register and stored. False
    // when the record has no vehicle or the user says No.
    bool AtualizaVeiculo(TFichaGnv& ficha);

    // The columns the window edits (every column but the key and the copies of the header), and
    // the caption of a column in the notices.
    static const QStringList& ColunasEditaveis();
    static QString Rotulo(const QString& sColuna);
    // The columns that hold dates.
    static bool EhData(const QString& sColuna);

    // Fuel lists: the text shown and the text stored, in the list's order.
    struct TCombustivel {
        QString sMostra, sGuarda;
    };
    static const QList<TCombustivel>& CombustiveisOriginais();
    static const QList<TCombustivel>& CombustiveisAtuais();

private:
    void copiaVeiculo(const QVariantMap& v, TFichaGnv& ficha);
    TDMPrincipal& m_p;
};
