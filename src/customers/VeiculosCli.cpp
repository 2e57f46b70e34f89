#include "customers/VeiculosCli.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "ui/AcoesLancamento.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace {

const QString kAvisoMotor = s("Necessário selecionar um MOTOR cadastrado.\r\n"
                              "Para cadastrar uma novo MOTOR clique em: CADASTRO DE ESPECIFICAÇÕES.");
const QString kAvisoCombustivel = s("Necessário selecionar um COMBUSTÍVEL cadastrado.\r\n"
                                    "Para cadastrar um novo COMBUSTÍVEL clique em: CADASTRO DE ESPECIFICAÇÕES.");
const QString kAvisoTransmissao = s("Necessário selecionar uma TRANSMISSÃO cadastrada.\r\n"
                                    "Para cadastrar uma nova TRANSMISSÃO clique em: CADASTRO DE ESPECIFICAÇÕES.");
const QString kAvisoCor = s("Necessário selecionar uma COR cadastrada.\r\n"
                            "Para cadastrar uma nova COR clique em: CADASTRO DE ESPECIFICAÇÕES.");

QVariant textoOuNuloVeiculosCli(const QString& t)
{
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

int codigo(const QVariant& v)
{
    bool ok = false;
    const int c = v.toInt(&ok);
    return ok && !v.isNull() ? c : -1;
}

} // namespace

// ---- the row -----------------------------------------------------------------------------------

bool TVeiculosCli::Carrega(int iCodCtr, TVeiculoCli& v)
{
    v = TVeiculoCli{};
    if (iCodCtr < 1)
        return false;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(s("SELECT CM_COD_CTR, CM_COD_CLI, CM_NUM_ORC, CM_PLC_VEC, CM_FRO_TA, CM_CHA_VEC, CM_RENAVAM, "
                "CM_ANO_FAB, CM_ANO_MODELO, CM_PERSONALIZADO, CM_COD_MONTADORA, CM_COD_MODELO, CM_COD_VERSAO, "
                "CM_COD_MOTOR, CM_COD_COMBUSTIVEL, CM_COD_TRANSMISSAO, CM_COD_COR, CM_MONTADORA, CM_MODELO, "
                "CM_VERSAO, CM_MTR_VEC, CM_CMB, CM_TRANSMISSAO, CM_COR_VEC FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = ?"));
    q.addBindValue(iCodCtr);
    Executa(q);
    if (!q.next())
        return false;
    v.iCodCtr = q.value(0).toInt();
    v.vCodCli = q.value(1);
    v.vNumOrc = q.value(2);
    v.sPlaca = q.value(3).toString();
    v.sFrota = q.value(4).toString();
    v.sChassi = q.value(5).toString();
    v.sRenavam = q.value(6).toString();
    v.sAnoFab = q.value(7).toString();
    v.sAnoModelo = q.value(8).isNull() ? QString() : q.value(8).toString();
    v.sPersonalizado = q.value(9).toString();
    v.iCodMontadora = codigo(q.value(10));
    v.iCodModelo = codigo(q.value(11));
    v.iCodVersao = codigo(q.value(12));
    v.iCodMotor = codigo(q.value(13));
    v.iCodCombustivel = codigo(q.value(14));
    v.iCodTransmissao = codigo(q.value(15));
    v.iCodCor = codigo(q.value(16));
    v.sMontadora = q.value(17).toString();
    v.sModelo = q.value(18).toString();
    v.sVersao = q.value(19).toString();
    v.sMotor = q.value(20).toString();
    v.sCombustivel = q.value(21).toString();
    v.sTransmissao = q.value(22).toString();
    v.sCor = q.value(23).toString();
    return true;
}

// ---- code lists --------------------------------------------------------------------------------

QList<TItemCodigo> TVeiculosCli::lista(const QString& sql, const QString& primeiro, const QVariantList& valores)
{
    QList<TItemCodigo> r{{primeiro, -1}};
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    Executa(q);
    while (q.next())
        r << TItemCodigo{q.value(1).toString(), q.value(0).toInt()};
    return r;
}

QList<TItemCodigo> TVeiculosCli::ListaMontadoras()
{
    return lista(s("SELECT CM_COD_MONTADORA, CM_MONTADORA FROM TAB_MONTADORA ORDER BY CM_MONTADORA"), s("SELECIONE"));
}

QList<TItemCodigo> TVeiculosCli::ListaModelos(int iCodMontadora)
{
    return lista(s("SELECT CM_COD_MODELO, CM_MODELO FROM TAB_MODELO_VEICULO WHERE CM_COD_MONTADORA = ? ORDER BY CM_MODELO"),
                 s("SELECIONE"), {iCodMontadora});
}

QList<TItemCodigo> TVeiculosCli::ListaVersoes(int iCodMontadora, int iCodModelo)
{
    return lista(s("SELECT CM_COD_VERSAO, CM_VERSAO FROM TAB_VERSAO_VEICULO WHERE CM_COD_MONTADORA = ? "
                   "AND CM_COD_MODELO = ? ORDER BY CM_VERSAO"),
                 s(" "), {iCodMontadora, iCodModelo});
}

QList<TItemCodigo> TVeiculosCli::ListaMotores()
{
    return lista(s("SELECT CM_COD_MOTOR, CM_MOTOR FROM TAB_CAD_MOTOR ORDER BY CM_MOTOR"), s(" "));
}

QList<TItemCodigo> TVeiculosCli::ListaCombustiveis()
{
    return lista(s("SELECT CM_COD_COMBUSTIVEL, CM_COMBUSTIVEL FROM TAB_CAD_COMBUSTIVEL ORDER BY CM_COMBUSTIVEL"), s(" "));
}

QList<TItemCodigo> TVeiculosCli::ListaTransmissoes()
{
    return lista(s("SELECT CM_COD_TRANSMISSAO, CM_TRANSMISSAO FROM TAB_CAD_TRANSMISSAO ORDER BY CM_TRANSMISSAO"), s(" "));
}

QList<TItemCodigo> TVeiculosCli::ListaCores()
{
    return lista(s("SELECT CM_COD_COR, CM_COR FROM TAB_CAD_COR ORDER BY CM_COR"), s(" "));
}

// ---- name copies -------------------------------------------------------------------------------

bool TVeiculosCli::nome(const QString& sql, const QVariantList& valores, QString& sNome)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    Executa(q);
    if (!q.next())
        return false;
    sNome = q.value(0).toString();
    return true;
}

bool TVeiculosCli::AjustaMontadora(TVeiculoCli& v)
{
    if (v.iCodMontadora > 0
        && nome(s("SELECT CM_MONTADORA FROM TAB_MONTADORA WHERE CM_COD_MONTADORA = ?"), {v.iCodMontadora}, v.sMontadora))
        return true;
    v.iCodMontadora = v.iCodModelo = v.iCodVersao = -1;
    return false;
}

bool TVeiculosCli::AjustaModelo(TVeiculoCli& v)
{
    if (v.iCodModelo > 0
        && nome(s("SELECT CM_MODELO FROM TAB_MODELO_VEICULO WHERE CM_COD_MODELO = ? AND CM_COD_MONTADORA = ?"),
                {v.iCodModelo, v.iCodMontadora}, v.sModelo))
        return true;
    v.iCodModelo = v.iCodVersao = -1;
    return false;
}

bool TVeiculosCli::AjustaVersao(TVeiculoCli& v)
{
    if (v.iCodVersao > 0
        && nome(s("SELECT CM_VERSAO FROM TAB_VERSAO_VEICULO WHERE CM_COD_VERSAO = ? AND CM_COD_MONTADORA = ? "
                  "AND CM_COD_MODELO = ?"),
                {v.iCodVersao, v.iCodMontadora, v.iCodModelo}, v.sVersao))
        return true;
    v.iCodVersao = -1;
    return false;
}

bool TVeiculosCli::ajustaAtributo(int& iCodigo, QString& sCopia, const QString& tabela, const QString& colCodigo,
                                       const QString& colNome, bool bDigitado, const QString& aviso)
{
    // The table and column names are this file's own constants, never outside text.
    if (iCodigo > 0
        && nome(s("SELECT ") + colNome + s(" FROM ") + tabela + s(" WHERE ") + colCodigo + s(" = ?"), {iCodigo}, sCopia))
        return true;
    iCodigo = -1;
    if (bDigitado)
        m_p.Mensagens().Aviso(aviso, s("Aviso"));
    return false;
}

bool TVeiculosCli::AjustaMotor(TVeiculoCli& v, bool bDigitado)
{
    return ajustaAtributo(v.iCodMotor, v.sMotor, s("TAB_CAD_MOTOR"), s("CM_COD_MOTOR"), s("CM_MOTOR"), bDigitado,
                               kAvisoMotor);
}

bool TVeiculosCli::AjustaCombustivel(TVeiculoCli& v, bool bDigitado)
{
    return ajustaAtributo(v.iCodCombustivel, v.sCombustivel, s("TAB_CAD_COMBUSTIVEL"), s("CM_COD_COMBUSTIVEL"),
                               s("CM_COMBUSTIVEL"), bDigitado, kAvisoCombustivel);
}

bool TVeiculosCli::AjustaTransmissao(TVeiculoCli& v, bool bDigitado)
{
    return ajustaAtributo(v.iCodTransmissao, v.sTransmissao, s("TAB_CAD_TRANSMISSAO"), s("CM_COD_TRANSMISSAO"),
                               s("CM_TRANSMISSAO"), bDigitado, kAvisoTransmissao);
}

bool TVeiculosCli::AjustaCor(TVeiculoCli& v, bool bDigitado)
{
    return ajustaAtributo(v.iCodCor, v.sCor, s("TAB_CAD_COR"), s("CM_COD_COR"), s("CM_COR"), bDigitado, kAvisoCor);
}

void TVeiculosCli::Ajustes(TVeiculoCli& v)
{
    AjustaMontadora(v);
    AjustaModelo(v);
    AjustaVersao(v);
    AjustaMotor(v);
    AjustaCombustivel(v);
    AjustaTransmissao(v);
    AjustaCor(v);
}

// ---- checks and save ---------------------------------------------------------------------------

int TVeiculosCli::AnoModelo(const QString& sAno)
{
    const QString t = sAno.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    int ano = t.toInt(&ok);
    if (!ok || ano < 0)
        return -1;
    if (ano == 0)
        return 0;
    // Only a year of one or two digits stands for one of the 1900s or 2000s; shifting longer
    // numbers would turn a mistyped 1000 into 2900.
    if ((ano < 1925 || ano > 2999) && t.size() <= 2)
        ano += ano < 45 ? 2000 : 1900;
    return ano >= 1925 && ano <= 2999 ? ano : -1;
}

bool TVeiculosCli::Validar(TVeiculoCli& v)
{
    IMensagens& msg = m_p.Mensagens();
    if (v.iCodMontadora == -1) {
        msg.Aviso(s("Necessário selecionar uma montadora."), s("Aviso"));
        return false;
    }
    if (v.iCodModelo == -1) {
        msg.Aviso(s("Necessário selecionar o modelo."), s("Aviso"));
        return false;
    }
    if (v.sPlaca.trimmed().isEmpty()) {
        msg.Aviso(s("Necessário informar a placa do veículo."), s("Aviso"));
        return false;
    }
    const int ano = AnoModelo(v.sAnoModelo);
    if (ano < 0) {
        msg.Aviso(s("Ano incorreto. Favor informar um ano entre 1925 e 2999."), s("Aviso"));
        return false;
    }
    v.sAnoModelo = ano > 0 ? QString::number(ano) : v.sAnoModelo.trimmed();
    return true;
}

bool TVeiculosCli::UsaPersonalizado()
{
    m_p.AbreCfgGer();
    return Texto::StringToBoolean(m_p.QryCfgGer.Texto(s("CM_ADD_PERSONALIZADO")));
}

QString TVeiculosCli::TituloPersonalizado()
{
    m_p.AbreCfgGer();
    return m_p.QryCfgGer.Texto(s("CM_TIT_PERSONALIZADO"));
}

int TVeiculosCli::Salva(TVeiculoCli& v, const TDestino& destino)
{
    Ajustes(v);
    // A walk-in budget's vehicle is known by its plate alone until the person is registered.
    if (destino.bOrcAvulso && v.sPlaca.trimmed().isEmpty()) {
        m_p.Mensagens().Aviso(s("Placa do veículo deve ser preenchida."), s("Aviso"));
        return -1;
    }
    if (!Validar(v))
        return -1;
    v.sPlaca = v.sPlaca.trimmed().toUpper();
    if (destino.bOrcAvulso)
        v.vNumOrc = destino.iCodOS;
    else
        v.vCodCli = destino.iCodCli;

    QVariantMap par;
    par[s("PLACA")] = v.sPlaca;
    par[s("FROTA")] = textoOuNuloVeiculosCli(v.sFrota);
    par[s("CHASSI")] = textoOuNuloVeiculosCli(v.sChassi);
    par[s("RENAVAM")] = textoOuNuloVeiculosCli(v.sRenavam);
    par[s("ANOFAB")] = textoOuNuloVeiculosCli(v.sAnoFab.toUpper());
    const int ano = AnoModelo(v.sAnoModelo);
    if (v.sAnoModelo.isEmpty())
        par[s("ANOMOD")] = QVariant(QMetaType(QMetaType::Int));
    else
        par[s("ANOMOD")] = ano;
    par[s("CODMONT")] = v.iCodMontadora;
    par[s("MONT")] = textoOuNuloVeiculosCli(v.sMontadora);
    par[s("CODMOD")] = v.iCodModelo;
    par[s("MODELO")] = textoOuNuloVeiculosCli(v.sModelo);
    par[s("CODVER")] = v.iCodVersao;
    par[s("VERSAO")] = textoOuNuloVeiculosCli(v.sVersao);
    par[s("CODMTR")] = v.iCodMotor;
    par[s("MOTOR")] = textoOuNuloVeiculosCli(v.sMotor);
    par[s("CODCMB")] = v.iCodCombustivel;
    par[s("CMB")] = textoOuNuloVeiculosCli(v.sCombustivel);
    par[s("CODTRA")] = v.iCodTransmissao;
    par[s("TRANSM")] = textoOuNuloVeiculosCli(v.sTransmissao);
    par[s("CODCOR")] = v.iCodCor;
    par[s("COR")] = textoOuNuloVeiculosCli(v.sCor);
    par[s("CLI")] = v.vCodCli.isNull() || !v.vCodCli.isValid() ? QVariant(QMetaType(QMetaType::Int)) : v.vCodCli;
    par[s("ORC")] = v.vNumOrc.isNull() || !v.vNumOrc.isValid() ? QVariant(QMetaType(QMetaType::Int)) : v.vNumOrc;
    // The custom field is written only while it is in use, so a stored value outlives the
    // setting being turned off.
    const bool personalizado = UsaPersonalizado();

    try {
        TUnitOfWork uow(m_p.DBAUTO());
        if (v.iCodCtr < 1) {
            par[s("PERS")] = personalizado ? textoOuNuloVeiculosCli(v.sPersonalizado.toUpper()) : QVariant(QMetaType(QMetaType::QString));
            QString erro;
            const int chave = m_p.InsereIncrementa(
                s("TAB_CTR_CLI_VEC"), s("CM_COD_CTR"),
                s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_NUM_ORC, CM_PLC_VEC, CM_FRO_TA, CM_CHA_VEC, "
                  "CM_RENAVAM, CM_ANO_FAB, CM_ANO_MODELO, CM_COD_MONTADORA, CM_MONTADORA, CM_COD_MODELO, CM_MODELO, "
                  "CM_COD_VERSAO, CM_VERSAO, CM_COD_MOTOR, CM_MTR_VEC, CM_COD_COMBUSTIVEL, CM_CMB, CM_COD_TRANSMISSAO, "
                  "CM_TRANSMISSAO, CM_COD_COR, CM_COR_VEC, CM_PERSONALIZADO) VALUES (:CHAVE, :CLI, :ORC, :PLACA, "
                  ":FROTA, :CHASSI, :RENAVAM, :ANOFAB, :ANOMOD, :CODMONT, :MONT, :CODMOD, :MODELO, :CODVER, :VERSAO, "
                  ":CODMTR, :MOTOR, :CODCMB, :CMB, :CODTRA, :TRANSM, :CODCOR, :COR, :PERS)"),
                par, &erro);
            if (chave < 1) {
                // A key that could not be had is a refused save, never a silent one.
                m_p.Mensagens().Aviso(erro.isEmpty() ? s("Não foi possível salvar o registro. Tente novamente.") : erro,
                                      s("Aviso"));
                return -1;
            }
            // Forgotten again when the unit does not commit: the row was never kept.
            TUnitOfWork::ChaveNova(m_p.DBAUTO(), v.iCodCtr, chave);
        } else {
            QString sql = s("UPDATE TAB_CTR_CLI_VEC SET CM_COD_CLI = :CLI, CM_NUM_ORC = :ORC, CM_PLC_VEC = :PLACA, "
                            "CM_FRO_TA = :FROTA, CM_CHA_VEC = :CHASSI, CM_RENAVAM = :RENAVAM, CM_ANO_FAB = :ANOFAB, "
                            "CM_ANO_MODELO = :ANOMOD, CM_COD_MONTADORA = :CODMONT, CM_MONTADORA = :MONT, "
                            "CM_COD_MODELO = :CODMOD, CM_MODELO = :MODELO, CM_COD_VERSAO = :CODVER, CM_VERSAO = :VERSAO, "
                            "CM_COD_MOTOR = :CODMTR, CM_MTR_VEC = :MOTOR, CM_COD_COMBUSTIVEL = :CODCMB, CM_CMB = :CMB, "
                            "CM_COD_TRANSMISSAO = :CODTRA, CM_TRANSMISSAO = :TRANSM, CM_COD_COR = :CODCOR, "
                            "CM_COR_VEC = :COR");
            if (personalizado) {
                sql += s(", CM_PERSONALIZADO = :PERS");
                par[s("PERS")] = textoOuNuloVeiculosCli(v.sPersonalizado.toUpper());
            }
            sql += s(" WHERE CM_COD_CTR = :CHAVE");
            par[s("CHAVE")] = v.iCodCtr;
            QSqlQuery q(m_p.DBAUTO());
            q.prepare(sql);
            for (auto it = par.cbegin(); it != par.cend(); ++it)
                q.bindValue(QLatin1Char(':') + it.key(), it.value());
            Executa(q);
            // An update of nothing saved nothing: the vehicle was removed at another station.
            if (q.numRowsAffected() != 1)
                throw TErroBanco(s("Esse veículo não existe mais: foi excluído em outra estação. Nada foi salvo."));
        }
        uow.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        return -1;
    }
    return v.iCodCtr;
}

// ---- lists -------------------------------------------------------------------------------------

namespace {

// The vehicle lists' columns (TVeiculosCli::TColuna), each name looked up by its code.
QString sqlListaVeiculosCli()
{
    return s(
        "SELECT COALESCE(M.CM_MONTADORA, '') MONTADORA, COALESCE(MO.CM_MODELO, '') MODELO, "
        "COALESCE(V.CM_VERSAO, '') VERSAO, C.CM_PLC_VEC PLACA, C.CM_ANO_FAB ANO_FAB, C.CM_ANO_MODELO ANO, "
        "C.CM_FRO_TA FROTA, COALESCE(MT.CM_MOTOR, '') MOTOR, COALESCE(CR.CM_COR, '') COR, "
        "COALESCE(CB.CM_COMBUSTIVEL, '') COMBUSTIVEL, COALESCE(T.CM_TRANSMISSAO, '') TRANSMISSAO, "
        "C.CM_CHA_VEC CHASSIS, C.CM_RENAVAM RENAVAM, C.CM_PERSONALIZADO PERSONALIZADO, C.CM_COD_CLI CODCLI, "
        "C.CM_COD_CTR CODCTR FROM TAB_CTR_CLI_VEC C "
        "LEFT JOIN TAB_MONTADORA M ON M.CM_COD_MONTADORA = C.CM_COD_MONTADORA "
        "LEFT JOIN TAB_MODELO_VEICULO MO ON MO.CM_COD_MODELO = C.CM_COD_MODELO "
        "LEFT JOIN TAB_VERSAO_VEICULO V ON V.CM_COD_VERSAO = C.CM_COD_VERSAO "
        "LEFT JOIN TAB_CAD_MOTOR MT ON MT.CM_COD_MOTOR = C.CM_COD_MOTOR "
        "LEFT JOIN TAB_CAD_COR CR ON CR.CM_COD_COR = C.CM_COD_COR "
        "LEFT JOIN TAB_CAD_COMBUSTIVEL CB ON CB.CM_COD_COMBUSTIVEL = C.CM_COD_COMBUSTIVEL "
        "LEFT JOIN TAB_CAD_TRANSMISSAO T ON T.CM_COD_TRANSMISSAO = C.CM_COD_TRANSMISSAO ");
}

} // namespace

void TVeiculosCli::AbreLista(QSqlQueryModel& modelo, int iCodCli, TOrdem ordem, const TFiltro& filtro)
{
    QString sql = sqlListaVeiculosCli() + s("WHERE C.CM_COD_CLI = ?");
    QVariantList valores{iCodCli};
    const auto filtra = [&](const QString& texto, const char* expressao) {
        const QString t = texto.trimmed();
        if (t.isEmpty())
            return;
        sql += s(" AND ") + s(expressao) + s(" CONTAINING ?");
        valores << t;
    };
    filtra(filtro.sVeiculo, "COALESCE(MO.CM_MODELO, '')");
    filtra(filtro.sPlaca, "COALESCE(C.CM_PLC_VEC, '')");
    filtra(filtro.sFrota, "COALESCE(C.CM_FRO_TA, '')");
    switch (ordem) {
    case TOrdem::Montadora:
        sql += s(" ORDER BY 1, 2, 4");
        break;
    case TOrdem::Placa:
        sql += s(" ORDER BY 4, 2");
        break;
    case TOrdem::Modelo:
        sql += s(" ORDER BY 2, 4");
        break;
    }
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    Executa(q);
    modelo.setQuery(std::move(q));
    TodasAsLinhas(modelo);
    const char* titulos[] = {"Montadora", "Modelo", "Versão", "Placa", "Ano Fab.", "Ano Mod.", "Frota", "Motor",
                             "Cor", "Combustível", "Transmissão", "Chassi", "Renavam", "Personalizado", "CODCLI", "CODCTR"};
    for (int i = 0; i < 16; ++i)
        modelo.setHeaderData(i, Qt::Horizontal, s(titulos[i]));
}

bool TVeiculosCli::CarregaDaLista(int iCodCtr, TVeiculoCli& v)
{
    v = TVeiculoCli{};
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(sqlListaVeiculosCli() + s("WHERE C.CM_COD_CTR = ?"));
    q.addBindValue(iCodCtr);
    Executa(q);
    if (!q.next())
        return false;
    const auto texto = [&q](int coluna) { return q.value(coluna).isNull() ? QString() : q.value(coluna).toString(); };
    v.iCodCtr = q.value(colCodCtr).toInt();
    v.vCodCli = q.value(colCodCli);
    v.sMontadora = texto(colMontadora);
    v.sModelo = texto(colModelo);
    v.sVersao = texto(colVersao);
    v.sPlaca = texto(colPlaca);
    v.sAnoFab = texto(colAnoFab);
    v.sAnoModelo = texto(colAno);
    v.sFrota = texto(colFrota);
    v.sMotor = texto(colMotor);
    v.sCor = texto(colCor);
    v.sCombustivel = texto(colCombustivel);
    v.sTransmissao = texto(colTransmissao);
    v.sChassi = texto(colChassis);
    v.sRenavam = texto(colRenavam);
    v.sPersonalizado = texto(colPersonalizado);
    return true;
}

void TVeiculosCli::TodasAsLinhas(QSqlQueryModel& modelo)
{
    // A customer has few vehicles: read them all, so counts and positioning see every row.
    while (modelo.canFetchMore())
        modelo.fetchMore();
}

// ---- the panel's actions -----------------------------------------------------------------------

bool TVeiculosCli::Exclui(int iCodCtr, const QString& sModelo, const QString& sPlaca)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodCtr < 1) {
        msg.Aviso(s("Nenhum veículo selecionado para ser excluído."), s("Aviso"));
        return false;
    }
    if (!msg.Pergunta(s("Será excluído o veículo:") + sModelo + s(" ") + s("de placa:") + sPlaca + s(".") + s("\r\n")
                          + s("Deseja continuar?"),
                      s("Pergunta")))
        return false;
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        QSqlQuery q(m_p.DBAUTO());
        // Orders and budgets point to the vehicle by its key: while one does, the vehicle stays,
        // as a refusal of the engine would keep it.
        if (m_p.TemTabela(s("TAB_CAD_OS")) && m_p.TemCampo(s("CM_CTR_VEC"), s("TAB_CAD_OS"))) {
            q.prepare(s("SELECT FIRST 1 1 FROM TAB_CAD_OS WHERE CM_CTR_VEC = ?"));
            q.addBindValue(iCodCtr);
            Executa(q);
            if (q.next())
                return false;
        }
        q.prepare(s("DELETE FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = ?"));
        q.addBindValue(iCodCtr);
        Executa(q);
        uow.Confirma();
    } catch (const TErroBanco&) {
        // A vehicle other rows still point to stays, without a notice.
        return false;
    }
    msg.Aviso(s("O veículo foi excluído com sucesso."), s("Aviso"));
    return true;
}

bool TVeiculosCli::Transfere(int iCodCtr, int iCodCliNovo)
{
    if (iCodCtr < 1 || iCodCliNovo < 1)
        return false;
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        QSqlQuery q(m_p.DBAUTO());
        // The vehicle goes only to a customer that exists, never to a code the finder left unset.
        q.prepare(s("SELECT 1 FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"));
        q.addBindValue(iCodCliNovo);
        Executa(q);
        if (!q.next())
            return false;
        q.prepare(s("UPDATE TAB_CTR_CLI_VEC SET CM_COD_CLI = ? WHERE CM_COD_CTR = ?"));
        q.addBindValue(iCodCliNovo);
        q.addBindValue(iCodCtr);
        Executa(q);
        const bool mudou = q.numRowsAffected() > 0;
        uow.Confirma();
        if (!mudou)
            return false;
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        return false;
    }
    m_p.Mensagens().Informacao(s("Veículo transferido com sucesso."), s("Informação"));
    return true;
}

bool TVeiculosCli::BotaoVisivel(const QString& sBotao)
{
    const TAcaoLancamento* acao = AcoesLancamento::Procura(sBotao);
    return acao && acao->Disponivel() && TLancador(m_p).DireitoBotao(acao->codigo);
}

int TVeiculosCli::ultimoDocumento(const QString& sCondicao, const QVariantList& valores)
{
    // The documents' table comes with the service orders; without it there is none to open.
    if (!m_p.TemTabela(s("TAB_CAD_OS")))
        return -1;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(s("SELECT CM_COD_OS FROM TAB_CAD_OS WHERE ") + sCondicao + s(" ORDER BY CM_NUM_OS DESC ROWS 1"));
    for (const QVariant& v : valores)
        q.addBindValue(v);
    Executa(q);
    return q.next() ? q.value(0).toInt() : -1;
}

int TVeiculosCli::UltimaOS(int iCodCli, int iCodCtr)
{
    return ultimoDocumento(s("CM_TIP = 'OS' AND CM_COD_CLI = ? AND CM_CTR_VEC = ?"), {iCodCli, iCodCtr});
}

int TVeiculosCli::UltimoOrcamento(int iCodCli)
{
    return ultimoDocumento(s("CM_TIP = 'OC' AND CM_TIP_ORC = 'CLI' AND CM_COD_CLI = ?"), {iCodCli});
}

bool TVeiculosCli::ClienteInativo(int iCodCli)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(s("SELECT CM_ATI_VO FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"));
    q.addBindValue(iCodCli);
    Executa(q);
    if (!q.next())
        return false;
    const QString a = q.value(0).toString().trimmed();
    return !a.isEmpty() && !Texto::StringToBoolean(a);
}
