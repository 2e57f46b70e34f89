#include "services/Gnv.h"

#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "ui/FrmFuncoes.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString kTabelaGnv = QStringLiteral("TAB_REL_GNV");
const QString kChaveGnv = QStringLiteral("CM_COD_GNV");
const char* const kSemChaveGnv = "Não foi possível salvar o registro, tente novamente";

QVariantMap linhaGnv(QSqlQuery& q)
{
    QVariantMap r;
    if (!q.next())
        return r;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        r.insert(rec.fieldName(i).toUpper(), q.value(i));
    return r;
}

struct TRotuloGnv {
    const char* coluna;
    const char* rotulo;
};

// The columns the window edits with their captions, in the window's order.
const TRotuloGnv kRotulosGnv[] = {
    {"CM_NUM_GNV", "N° do Atestado"},
    {"CM_TIP_ATES", "Tipo"},
    {"CM_INI_PER", "Inspeção"},
    {"CM_RESTR_NHOM", "Homologação"},
    {"CM_CHA_VEC", "Nº do Chassi"},
    {"CM_CMB_VEC", "Original"},
    {"CM_CMB_ATU", "Atual"},
    {"CM_ESP_TIP", "Espécie/Tipo"},
    {"CM_LOT_VEC", "Lotação"},
    {"CM_CMT_VEC", "CMT"},
    {"CM_PBT_VEC", "PBT"},
    {"CM_TAR_GNV", "Tara"},
    {"CM_POT_CIL", "Pot/Cil"},
    {"CM_INS_VEC", "Data de Inspeção"},
    {"CM_EMI_CMP", "Data de Emissão"},
    {"CM_VEN_CMP", "Data de Vencimento"},
    {"CM_NUM_CMP", "Nº do CRI"},
    {"CM_NOR_FAB", "Norma de Fabricação"},
    {"CM_DOC_REF", "Doc(s) de Referência - INMETRO"},
    {"CM_FIS_PRO", "Fiscal - Venda"},
    {"CM_FIS_SV", "Fiscal - Serviço"},
    {"CM_CIL_GNV", "Cilindro 1"}, {"CM_NUM_CIL", "Nº de Série (cilindro 1)"}, {"CM_NUM_CER1", "Nº Identificação da Certificação (cilindro 1)"},
    {"CM_ENS_CIL", "Data Fabricação (cilindro 1)"}, {"CM_CAP_VOL1", "Capacidade Volumétrica (cilindro 1)"},
    {"CM_DAT_REQ1", "Data Requalificação (cilindro 1)"}, {"CM_PRX_REQ1", "Data Próxima Requalificação (cilindro 1)"},
    {"CM_CIL2_GNV", "Cilindro 2"}, {"CM_NUM_CIL2", "Nº de Série (cilindro 2)"}, {"CM_NUM_CER2", "Nº Identificação da Certificação (cilindro 2)"},
    {"CM_CIL2_ENS", "Data Fabricação (cilindro 2)"}, {"CM_CAP_VOL2", "Capacidade Volumétrica (cilindro 2)"},
    {"CM_DAT_REQ2", "Data Requalificação (cilindro 2)"}, {"CM_PRX_REQ2", "Data Próxima Requalificação (cilindro 2)"},
    {"CM_CIL3_GNV", "Cilindro 3"}, {"CM_NUM_CIL3", "Nº de Série (cilindro 3)"}, {"CM_NUM_CER3", "Nº Identificação da Certificação (cilindro 3)"},
    {"CM_CIL3_ENS", "Data Fabricação (cilindro 3)"}, {"CM_CAP_VOL3", "Capacidade Volumétrica (cilindro 3)"},
    {"CM_DAT_REQ3", "Data Requalificação (cilindro 3)"}, {"CM_PRX_REQ3", "Data Próxima Requalificação (cilindro 3)"},
    {"CM_CIL4_GNV", "Cilindro 4"}, {"CM_NUM_CIL4", "Nº de Série (cilindro 4)"}, {"CM_NUM_CER4", "Nº Identificação da Certificação (cilindro 4)"},
    {"CM_CIL4_ENS", "Data Fabricação (cilindro 4)"}, {"CM_CAP_VOL4", "Capacidade Volumétrica (cilindro 4)"},
    {"CM_DAT_REQ4", "Data Requalificação (cilindro 4)"}, {"CM_PRX_REQ4", "Data Próxima Requalificação (cilindro 4)"},
    {"CM_VAL_CIL", "Válvula Redutora"}, {"CM_NUM_VAL", "Nº de Série (válvula redutora)"},
    {"CM_CER_VAL", "Nº Identificação da Certificação (válvula redutora)"}, {"CM_FAB_VAL", "Data Fabricação (válvula redutora)"},
    {"CM_CAP_VAL", "Capacidade Volumétrica (válvula redutora)"}, {"CM_REQ_VAL", "Data Requalificação (válvula redutora)"},
    {"CM_PRX_REQV", "Data Próxima Requalificação (válvula redutora)"},
    {"CM_MES_GNV", "Mesclador"}, {"CM_NUM_MES", "Nº (Mesclador)"},
    {"CM_EMU_BIC", "Emulador de Bico"}, {"CM_NUM_BIC", "Nº (Emulador de Bico)"},
    {"CM_EMU_SON", "Emulador de Sonda"}, {"CM_NUM_SON", "Nº (Emulador de Sonda)"},
    {"CM_RES_MOD", "Reset. de Módulo"}, {"CM_NUM_RMOD", "Nº (Reset. de Módulo)"},
    {"CM_VAL_AVA", "Vari. de Avanço"}, {"CM_NUM_AVA", "Nº (Vari. de Avanço)"},
    {"CM_VALV_CIL", "Válv. de Cilindro"}, {"CM_NUM_VCIL", "Nº (Válv. de Cilindro)"},
    {"CM_VAL_ABST", "Válv. de Abast."}, {"CM_NUM_VABA", "Nº (Válv. de Abast.)"},
    {"CM_SUP_CIL", "Sup. de Cilindro"}, {"CM_NSUP_CIL", "Nº (Sup. de Cilindro)"},
    {"CM_TUB_PRE", "Tubo de Pressão"}, {"CM_NTUB_PRE", "Nº (Tubo de Pressão)"},
    {"CM_CXA_CMT", "Cx. Comutadora"}, {"CM_NCXA_CMT", "Nº (Cx. Comutadora)"},
    {"CM_GER_ELT", "Ger. Eletrônico"}, {"CM_NGER_ELT", "Nº (Ger. Eletrônico)"},
    {"CM_ELT_GAS", "Elet. Gasolina"}, {"CM_NELT_GAS", "Nº (Elet. Gasolina)"},
    {"CM_PAR_TEC", "Parecer Técnico"},
    {"CM_SOL_GNV", "Solicitante"},
    {"CM_REL_SVS", "Relação de Serviços - Item 31"},
};

// The header's copies, written when the record is made or its vehicle updated.
const char* const kCopiasGnv[] = {"CM_COD_CLI", "CM_COD_CTR_VEC", "CM_NOM_CLI", "CM_END_CLI", "CM_CID_CLI", "CM_UF_CLI",
                                  "CM_TEL_CLI", "CM_CNP_CPF", "CM_VEC", "CM_PLC_VEC", "CM_COR_VEC", "CM_FAB_VEC", "CM_ANO_VEC"};

const QHash<QString, QString>& rotulosGnv()
{
    static const QHash<QString, QString> r = [] {
        QHash<QString, QString> h;
        for (const TRotuloGnv& c : kRotulosGnv)
            h.insert(QString::fromLatin1(c.coluna), QString::fromUtf8(c.rotulo));
        return h;
    }();
    return r;
}

QString textoGnv(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

const QStringList& TGnv::ColunasEditaveis()
{
    static const QStringList r = [] {
        QStringList l;
        for (const TRotuloGnv& c : kRotulosGnv)
            l << QString::fromLatin1(c.coluna);
        return l;
    }();
    return r;
}

QString TGnv::Rotulo(const QString& sColuna)
{
    return rotulosGnv().value(sColuna.toUpper(), sColuna);
}

bool TGnv::EhData(const QString& sColuna)
{
    static const QStringList datas = {
        QStringLiteral("CM_INS_VEC"),  QStringLiteral("CM_EMI_CMP"),  QStringLiteral("CM_VEN_CMP"),  QStringLiteral("CM_ENS_CIL"),
        QStringLiteral("CM_CIL2_ENS"), QStringLiteral("CM_CIL3_ENS"), QStringLiteral("CM_CIL4_ENS"), QStringLiteral("CM_DAT_REQ1"),
        QStringLiteral("CM_DAT_REQ2"), QStringLiteral("CM_DAT_REQ3"), QStringLiteral("CM_DAT_REQ4"), QStringLiteral("CM_PRX_REQ1"),
        QStringLiteral("CM_PRX_REQ2"), QStringLiteral("CM_PRX_REQ3"), QStringLiteral("CM_PRX_REQ4"), QStringLiteral("CM_FAB_VAL"),
        QStringLiteral("CM_REQ_VAL"),  QStringLiteral("CM_PRX_REQV")};
    return datas.contains(sColuna.toUpper());
}

const QList<TGnv::TCombustivel>& TGnv::CombustiveisOriginais()
{
    static const QList<TCombustivel> r = {
        {s("Gasolina"), s("GASOLINA")}, {s("Alcool"), s("Alcool")},       {s("Diesel"), s("Diesel")},
        {s("Flex"), s("FLEX")},         {s("GNV"), s("Gnv")},             {s("Gas/GNV"), s("GAS/GNV")},
        {s("Alc/GNV"), s("ALC/GNV")},   {s("Flex/GNV"), s("FLEX/GNV")},   {s("Alc/Gas"), s("ALC/GAS")},
        {s("Tetraflex"), s("Tetraflex")}, {s("Diesel/GNV"), s("Diesel/GNV")}, {s("BioDiesel"), s("BioDiesel")},
        {s("Nitrometano"), s("Nitrometano")}, {s("Metanol"), s("Metanol")}};
    return r;
}

const QList<TGnv::TCombustivel>& TGnv::CombustiveisAtuais()
{
    static const QList<TCombustivel> r = {
        {s("Alc/Gas"), s("Alc/Gas")},       {s("Alc/GNV"), s("Alc/GNV")},         {s("Alcool"), s("Alcool")},
        {s("BioDiesel"), s("BioDiesel")},   {s("Diesel"), s("Diesel")},           {s("Diesel/GNV"), s("Diesel/GNV")},
        {s("Flex"), s("Flex")},             {s("Gas/Alc/GNV"), s("Gas/Alc/GNV")}, {s("Gas/GNV"), s("Gas/GNV")},
        {s("Gasolina"), s("Gasolina")},     {s("GNV"), s("Gnv")},                 {s("Metanol"), s("Metanol")},
        {s("Nitrometano"), s("Nitrometano")}, {s("Tetraflex"), s("Tetraflex")}};
    return r;
}

int TGnv::MaiorCodigo()
{
    return Sql::Primeiro(m_p.DBAUTO(), s("SELECT MAX(CM_COD_GNV) FROM TAB_REL_GNV")).toInt();
}

int TGnv::MenorCodigo()
{
    return Sql::Primeiro(m_p.DBAUTO(), s("SELECT MIN(CM_COD_GNV) FROM TAB_REL_GNV")).toInt();
}

int TGnv::Vizinho(int iCodGnv, bool bAcima)
{
    return Sql::Primeiro(m_p.DBAUTO(),
                         bAcima ? s("SELECT MIN(CM_COD_GNV) FROM TAB_REL_GNV WHERE CM_COD_GNV > ?")
                                : s("SELECT MAX(CM_COD_GNV) FROM TAB_REL_GNV WHERE CM_COD_GNV < ?"),
                         {iCodGnv})
        .toInt();
}

TFichaGnv TGnv::Le(int iCodGnv)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT * FROM TAB_REL_GNV WHERE CM_COD_GNV = ?"), {iCodGnv});
    return linhaGnv(q);
}

QList<int> TGnv::DoCliente(int iCodCli)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_COD_GNV FROM TAB_REL_GNV WHERE CM_COD_CLI = ? ORDER BY CM_COD_GNV"), {iCodCli});
    QList<int> r;
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

QVariantMap TGnv::Veiculo(int iCodCtr)
{
    QSqlQuery q = Sql::Consulta(
        m_p.DBAUTO(),
        s("SELECT M.CM_MONTADORA AS MONTADORA, MO.CM_MODELO AS MODELO, VE.CM_VERSAO AS VERSAO, C.CM_COR AS COR, "
          "MT.CM_MOTOR AS MOTOR, T.CM_TRANSMISSAO AS TRANSMISSAO, CB.CM_COMBUSTIVEL AS COMBUSTIVEL, V.CM_PLC_VEC AS PLACA, "
          "V.CM_ANO_MODELO AS ANO, V.CM_ANO_FAB AS ANO_FAB, V.CM_CHA_VEC AS CHASSIS, V.CM_RENAVAM AS RENAVAM, "
          "V.CM_FRO_TA AS FROTA, V.CM_COD_CLI AS CODCLI, V.CM_COD_CTR AS CODCTR "
          "FROM TAB_CTR_CLI_VEC V "
          "LEFT JOIN TAB_MONTADORA M ON M.CM_COD_MONTADORA = V.CM_COD_MONTADORA "
          "LEFT JOIN TAB_MODELO_VEICULO MO ON MO.CM_COD_MODELO = V.CM_COD_MODELO "
          "LEFT JOIN TAB_VERSAO_VEICULO VE ON VE.CM_COD_VERSAO = V.CM_COD_VERSAO "
          "LEFT JOIN TAB_CAD_COR C ON C.CM_COD_COR = V.CM_COD_COR "
          "LEFT JOIN TAB_CAD_MOTOR MT ON MT.CM_COD_MOTOR = V.CM_COD_MOTOR "
          "LEFT JOIN TAB_CAD_TRANSMISSAO T ON T.CM_COD_TRANSMISSAO = V.CM_COD_TRANSMISSAO "
          "LEFT JOIN TAB_CAD_COMBUSTIVEL CB ON CB.CM_COD_COMBUSTIVEL = V.CM_COD_COMBUSTIVEL "
          "WHERE V.CM_COD_CTR = ?"),
        {iCodCtr});
    return linhaGnv(q);
}

QVariantMap TGnv::Cliente(int iCodCli)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli});
    return linhaGnv(q);
}

int TGnv::VeiculosDoCliente(int iCodCli)
{
    return TFrmFuncoes(m_p).Conta(s("TAB_CTR_CLI_VEC"), QString::number(iCodCli));
}

void TGnv::copiaVeiculo(const QVariantMap& v, TFichaGnv& ficha)
{
    ficha.insert(s("CM_COD_CTR_VEC"), v.value(s("CODCTR")));
    ficha.insert(s("CM_VEC"), textoGnv(v.value(s("MODELO"))).left(30));
    ficha.insert(s("CM_PLC_VEC"), textoGnv(v.value(s("PLACA"))));
    ficha.insert(s("CM_COR_VEC"), textoGnv(v.value(s("COR"))));
    ficha.insert(s("CM_FAB_VEC"), textoGnv(v.value(s("MONTADORA"))).left(40));
    ficha.insert(s("CM_ANO_VEC"), v.value(s("ANO")).isNull() ? QVariant() : QVariant(v.value(s("ANO")).toInt()));
    ficha.insert(s("CM_CHA_VEC"), textoGnv(v.value(s("CHASSIS"))));
    ficha.insert(s("CM_CMB_VEC"), textoGnv(v.value(s("COMBUSTIVEL"))));
}

TGnv::TNovo TGnv::Novo(int iCodCli, int iCodCtr, TFichaGnv& ficha)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodCli == 0) {
        msg.Aviso(s("Nenhum cliente selecionado. Escolha um cliente e um veiculo clicando no botão: NOVO"), kAviso);
        return TNovo::SemCliente;
    }
    if (iCodCtr == 0) {
        msg.Aviso(s("Nenhum veiculo selecionado. Escolha um cliente e um veículo clicando no botão: NOVO"), kAviso);
        return TNovo::SemVeiculo;
    }
    const QVariantMap v = Veiculo(iCodCtr);
    if (v.isEmpty()) {
        msg.Aviso(s("Nenhum veiculo selecionado. Escolha um cliente e um veículo clicando no botão: NOVO"), kAviso);
        return TNovo::SemVeiculo;
    }
    ficha.clear();
    copiaVeiculo(v, ficha);
    // The customer is the vehicle's own (QryCli follows the vehicle's CODCLI).
    const int cli = v.value(s("CODCLI")).isNull() ? iCodCli : v.value(s("CODCLI")).toInt();
    const QVariantMap c = Cliente(cli);
    ficha.insert(s("CM_COD_CLI"), cli);
    ficha.insert(s("CM_NOM_CLI"), textoGnv(c.value(s("CM_RAZ_SOC"))).left(100));
    ficha.insert(s("CM_END_CLI"), textoGnv(c.value(s("CM_END_CLI"))).left(100));
    ficha.insert(s("CM_CID_CLI"), textoGnv(c.value(s("CM_CID_CLI"))).left(100));
    ficha.insert(s("CM_UF_CLI"), textoGnv(c.value(s("CM_UF_CLI"))).left(2));
    ficha.insert(s("CM_TEL_CLI"), textoGnv(c.value(s("CM_TEL1_CLI"))).left(30));
    ficha.insert(s("CM_CNP_CPF"), textoGnv(c.value(s("CM_CNPJ_CLI"))).left(30));
    ficha.insert(s("CM_RESTR_NHOM"), s("homo"));
    ficha.insert(s("CM_INI_PER"), s("ini"));
    const int chave = m_p.Incrementa(kTabelaGnv, kChaveGnv);
    ficha.insert(kChaveGnv, chave > 0 ? chave : 0);
    ficha.insert(s("CM_NUM_GNV"), chave > 0 ? QString::number(chave) : QString());
    return TNovo::Criado;
}

bool TGnv::Salva(TFichaGnv& ficha, bool bNovo)
{
    IMensagens& msg = m_p.Mensagens();
    QStringList colunas = ColunasEditaveis();
    if (bNovo)
        for (const char* c : kCopiasGnv)
            colunas << QString::fromLatin1(c);
    QList<Colunas::TValor> valores;
    for (const QString& c : colunas)
        valores << Colunas::TValor{c, ficha.value(c), Rotulo(c)};
    if (!Colunas::Avisa(msg, Colunas::Verifica(m_p.DBAUTO(), kTabelaGnv, valores)))
        return false;

    int chave = ficha.value(kChaveGnv).toInt();
    try {
        if (!bNovo) {
            QStringList sets;
            QVariantList binds;
            for (const QString& c : colunas) {
                sets << c + s(" = ?");
                binds << ficha.value(c);
            }
            binds << chave;
            Sql::Consulta(m_p.DBAUTO(), s("UPDATE TAB_REL_GNV SET ") + sets.join(s(", ")) + s(" WHERE CM_COD_GNV = ?"), binds);
            return true;
        }
        if (chave <= 0) {
            // No key could be had when the record started: the number proposed is this one.
            chave = m_p.Incrementa(kTabelaGnv, kChaveGnv);
            if (chave <= 0) {
                msg.Aviso(s(kSemChaveGnv), kAviso);
                return false;
            }
            if (textoGnv(ficha.value(s("CM_NUM_GNV"))).isEmpty())
                ficha.insert(s("CM_NUM_GNV"), QString::number(chave));
            ficha.insert(kChaveGnv, chave);
        }
        const QString proposto = QString::number(ficha.value(kChaveGnv).toInt());
        QString erro;
        const QString sql = s("INSERT INTO TAB_REL_GNV (CM_COD_GNV, ") + colunas.join(s(", ")) + s(") VALUES (?") +
                            s(", ?").repeated(colunas.size()) + s(")");
        // The key drawn for the proposed number is posted; only a key someone posted by hand
        // meanwhile makes PostaIncrementa draw another, and the number follows it unless typed over.
        const auto insere = [&](int k, QString& e, bool& duplicada) {
            QSqlQuery q(m_p.DBAUTO());
            q.prepare(sql);
            q.addBindValue(k);
            for (const QString& c : colunas) {
                if (c == QLatin1String("CM_NUM_GNV") && k != chave && textoGnv(ficha.value(c)) == proposto)
                    q.addBindValue(QString::number(k));
                else
                    q.addBindValue(ficha.value(c));
            }
            if (q.exec())
                return true;
            e = TErroBanco::texto(q.lastError());
            duplicada = TDMPrincipal::ErroChaveDuplicada(q.lastError().nativeErrorCode(), e);
            return false;
        };
        bool duplicada = false;
        int usada = insere(chave, erro, duplicada) ? chave : -1;
        if (usada < 0 && !duplicada) {
            msg.Erro(erro);
            return false;
        }
        if (usada < 0)
            usada = m_p.PostaIncrementa(kTabelaGnv, kChaveGnv, insere, &erro);
        if (usada <= 0) {
            msg.Aviso(erro.isEmpty() ? s(kSemChaveGnv) : erro, kAviso);
            return false;
        }
        if (usada != chave && textoGnv(ficha.value(s("CM_NUM_GNV"))) == proposto)
            ficha.insert(s("CM_NUM_GNV"), QString::number(usada));
        ficha.insert(kChaveGnv, usada);
        return true;
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem());
        return false;
    }
}

bool TGnv::AtualizaVeiculo(TFichaGnv& ficha)
{
    const int ctr = ficha.value(s("CM_COD_CTR_VEC")).toInt();
    if (ctr <= 0)
        return false;
    const QVariantMap v = Veiculo(ctr);
    if (!m_p.Mensagens().Pergunta(s("Deseja realmente atualizar este veículo conforme o cadastro?"), kPergunta))
        return false;
    TFichaGnv nova = ficha;
    QVariantMap copia = v;
    copia.insert(s("CODCTR"), ctr); // a link gone from the register keeps its code, with empty names
    copiaVeiculo(copia, nova);
    try {
        Sql::Consulta(m_p.DBAUTO(),
                      s("UPDATE TAB_REL_GNV SET CM_VEC = ?, CM_PLC_VEC = ?, CM_COR_VEC = ?, CM_FAB_VEC = ?, CM_ANO_VEC = ?, "
                        "CM_CHA_VEC = ?, CM_CMB_VEC = ? WHERE CM_COD_GNV = ?"),
                      {nova.value(s("CM_VEC")), nova.value(s("CM_PLC_VEC")), nova.value(s("CM_COR_VEC")), nova.value(s("CM_FAB_VEC")),
                       nova.value(s("CM_ANO_VEC")), nova.value(s("CM_CHA_VEC")), nova.value(s("CM_CMB_VEC")), ficha.value(kChaveGnv)});
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    ficha = nova;
    return true;
}
