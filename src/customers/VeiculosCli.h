#pragma once
// Customers' vehicles (TAB_CTR_CLI_VEC): the row the edit window works on, its code lists, the
// name copies refreshed from the codes, the checks before a save, the save itself, the vehicle
// lists of a customer (names looked up by code, never the copies) and the panel's delete and
// transfer. No widgets: the windows and the register's panel call this, and so do the tests.
#include <QList>
#include <QString>
#include <QVariant>

class QSqlQueryModel;
class TDMPrincipal;

// One customer vehicle as the edit window holds it. Codes use -1 for none.
struct TVeiculoCli {
    int iCodCtr = -1;   // key; below 1 for a row not yet saved
    QVariant vCodCli;   // owner customer; null for a walk-in budget's vehicle
    QVariant vNumOrc;   // the walk-in budget (CM_COD_OS) the vehicle belongs to
    QString sPlaca;     // CM_PLC_VEC
    QString sFrota;     // CM_FRO_TA
    QString sChassi;    // CM_CHA_VEC
    QString sRenavam;   // CM_RENAVAM
    QString sAnoFab;    // CM_ANO_FAB, free text
    QString sAnoModelo; // CM_ANO_MODELO as typed; Validar writes the settled year back
    QString sPersonalizado;

    int iCodMontadora = -1, iCodModelo = -1, iCodVersao = -1;
    int iCodMotor = -1, iCodCombustivel = -1, iCodTransmissao = -1, iCodCor = -1;
    // the name copies
    QString sMontadora, sModelo, sVersao;
    QString sMotor, sCombustivel, sTransmissao, sCor; // CM_MTR_VEC, CM_CMB, CM_TRANSMISSAO, CM_COR_VEC
};

// One entry of a code list: the name shown and the code stored (-1 for the first, "none").
struct TItemCodigo {
    QString sNome;
    int iCodigo = -1;
};

class TVeiculosCli {
public:
    explicit TVeiculosCli(TDMPrincipal& principal) : m_p(principal) {}

    // ---- the edit window's row -----------------------------------------------------------
    // The row of that key; false (and a fresh row in v) when there is none.
    bool Carrega(int iCodCtr, TVeiculoCli& v);

    // The seven lists: first entry "SELECIONE" (maker, model) or a blank, with -1; then the rows
    // by name. Models are those of the maker, versions those of the maker and model.
    QList<TItemCodigo> ListaMontadoras();
    QList<TItemCodigo> ListaModelos(int iCodMontadora);
    QList<TItemCodigo> ListaVersoes(int iCodMontadora, int iCodModelo);
    QList<TItemCodigo> ListaMotores();
    QList<TItemCodigo> ListaCombustiveis();
    QList<TItemCodigo> ListaTransmissoes();
    QList<TItemCodigo> ListaCores();

    // The name copies. Each looks its code up; found, the name copy takes the name and true is
    // returned; not found, the code (and those below it for maker and model) goes to -1 and the
    // copy keeps what it held. bDigitado: the user had typed a name, so the attribute's
    // notice is shown.
    bool AjustaMontadora(TVeiculoCli& v);
    bool AjustaModelo(TVeiculoCli& v);
    bool AjustaVersao(TVeiculoCli& v);
    bool AjustaMotor(TVeiculoCli& v, bool bDigitado = false);
    bool AjustaCombustivel(TVeiculoCli& v, bool bDigitado = false);
    bool AjustaTransmissao(TVeiculoCli& v, bool bDigitado = false);
    bool AjustaCor(TVeiculoCli& v, bool bDigitado = false);
    void Ajustes(TVeiculoCli& v); // all seven, in that order, without notices

    // True when the row may be saved; otherwise its notice was shown. A model year of one or two
    // digits is settled (below 45 in the 2000s, else the 1900s) and written back into v.
    bool Validar(TVeiculoCli& v);
    // The year a typed model year stands for: 0 for none, -1 when it cannot be one.
    static int AnoModelo(const QString& sAno);

    struct TDestino {
        int iCodCli = -1;
        int iCodOS = -1;         // the walk-in budget
        bool bOrcAvulso = false; // the vehicle belongs to the walk-in budget, not a customer
    };
    // Ajustes, Validar, the owner, a key for a new row, the post and the commit. The key of the
    // saved row, or -1 when it was refused (the notice said why).
    int Salva(TVeiculoCli& v, const TDestino& destino);

    // Whether the custom field is in use, and its title (general settings).
    bool UsaPersonalizado();
    QString TituloPersonalizado();

    // ---- lists of a customer's vehicles --------------------------------------------------
    enum class TOrdem { Modelo, Montadora, Placa };
    // Columns: MONTADORA, MODELO, VERSAO, PLACA, ANO_FAB, ANO, FROTA, MOTOR, COR, COMBUSTIVEL,
    // TRANSMISSAO, CHASSIS, RENAVAM, PERSONALIZADO, CODCLI, CODCTR; each name looked up by its
    // code (empty when the code matches nothing). The filters keep the rows whose model, plate
    // or fleet number contains the text (ignored when blank).
    struct TFiltro {
        QString sVeiculo, sPlaca, sFrota;
    };
    void AbreLista(QSqlQueryModel& modelo, int iCodCli, TOrdem ordem = TOrdem::Modelo,
                   const TFiltro& filtro = {});
    enum TColuna {
        colMontadora, colModelo, colVersao, colPlaca, colAnoFab, colAno, colFrota, colMotor, colCor,
        colCombustivel, colTransmissao, colChassis, colRenavam, colPersonalizado, colCodCli, colCodCtr
    };
    static void TodasAsLinhas(QSqlQueryModel& modelo); // fetches the rest of a lazily read list
    // One vehicle with the texts the lists show (names looked up by code), the codes left at -1;
    // false (and a fresh row in v) when there is none.
    bool CarregaDaLista(int iCodCtr, TVeiculoCli& v);

    // ---- the register panel's actions ----------------------------------------------------
    // Deletes the vehicle after "Será excluído o veículo: ..."; "O veículo foi excluído com
    // sucesso." once gone. False when there was none, the user said No, an order or budget still
    // points to it, or the engine refused (the vehicle then stays, without a notice).
    bool Exclui(int iCodCtr, const QString& sModelo, const QString& sPlaca);
    // Gives the vehicle to another, existing customer ("Veículo transferido com sucesso."). Its
    // earlier documents keep their customer.
    bool Transfere(int iCodCtr, int iCodCliNovo);

    // The launcher button's visibility for the signed-in user: the window it opens is in the
    // program and the user's rights show it ("btnCadcli", "BtnCadVec", "BtnOS", "BtnOrcSv").
    bool BotaoVisivel(const QString& sBotao);

    // The customer's last service order with that vehicle ("OS"), or last customer budget
    // ("OC"/"CLI", any vehicle): its CM_COD_OS, or -1 when there is none.
    int UltimaOS(int iCodCli, int iCodCtr);
    int UltimoOrcamento(int iCodCli);

    // Whether the customer is inactive (CM_ATI_VO "False"; empty counts as active).
    bool ClienteInativo(int iCodCli);

private:
    QList<TItemCodigo> lista(const QString& sql, const QString& primeiro, const QVariantList& valores = {});
    int ultimoDocumento(const QString& sCondicao, const QVariantList& valores);
    bool nome(const QString& sql, const QVariantList& valores, QString& sNome);
    bool ajustaAtributo(int& iCodigo, QString& sCopia, const QString& tabela, const QString& colCodigo,
                             const QString& colNome, bool bDigitado, const QString& aviso);
    TDMPrincipal& m_p;
};
