#include "access/Config.h"

#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "database/SchemaRunner.h"
#include "shell/modulo/DMPrincipal.h"
#include "shell/modulo/Manual.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "shell/lancamentos/Querys1.h"
#include "core/Texto.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrlQuery>

const QString TConfig::kNaoAlterou = QStringLiteral(
    "Não foi possível alterar essa configuração. Feche o programa em todas as estações e tente novamente.");

namespace {
const QString kIncPlaca = QStringLiteral("CM_INC_PLACA");
const QString kProfAberto = QStringLiteral("CM_PROF_ABERTO");

// Marks inside the objects' text tell which variant is in place.
const QString kMarcaComPlaca = QStringLiteral("NUMEROS_OS_VENDA COM PLACA");
const QString kMarcaSemPlaca = QStringLiteral("NUMEROS_OS_VENDA SEM PLACA");
const QString kMarcaComAberto = QStringLiteral("COMISSAO COM EM ABERTO");
const QString kMarcaSemAberto = QStringLiteral("COMISSAO SEM EM ABERTO");

QString modoCaixaTexto(TModoCaixa m)
{
    switch (m) {
    case TModoCaixa::Manual:
        return QStringLiteral("QUESTIONAR");
    case TModoCaixa::SemCaixa:
        return QStringLiteral("SEMCAIXA");
    case TModoCaixa::Automatico:
        break;
    }
    return QStringLiteral("AUTOMATICO");
}

bool mailFromValido(const QString& s)
{
    return s == QLatin1String("RAZ") || s == QLatin1String("FAN") || s == QLatin1String("MAI");
}
} // namespace

const QStringList& TConfig::ColunasFlag()
{
    static const QStringList colunas = {
        // GERAIS
        QStringLiteral("CM_REMOV_NAO_FISCAL"), QStringLiteral("CM_AVI_CTA"), QStringLiteral("CM_POP_EST"),
        QStringLiteral("CM_POP_CAR"), QStringLiteral("CM_AVI_REV"),
        // CLIENTES
        QStringLiteral("CM_CLI_OK_INATIV"), QStringLiteral("CM_PED_CPF"), QStringLiteral("CM_VAL_CPF"),
        QStringLiteral("CM_VAL_MKT"), QStringLiteral("CM_VERIF_CAD_CLI"), QStringLiteral("CM_AVISO_DIV_CLI"),
        QStringLiteral("CM_BLOQ_CLI"), QStringLiteral("CM_BLOQ_CLI_ABERTO"), QStringLiteral("CM_ADD_PERSONALIZADO"),
        // PROFISSIONAIS, FINANCEIRO
        kProfAberto, kIncPlaca,
    };
    return colunas;
}

const QStringList& TConfig::ColunasInformacao()
{
    static const QStringList colunas = {
        QStringLiteral("CM_INF_BLT"), QStringLiteral("CM_INF_CHQ"), QStringLiteral("CM_INF_CARD"),
        QStringLiteral("CM_INF_RSV"), QStringLiteral("CM_INF_PGT_CART"), QStringLiteral("CM_INF_CPF"),
        QStringLiteral("CM_INF_ES"), QStringLiteral("CM_INF_IMP"),
    };
    return colunas;
}

TConfiguracao TConfig::Carrega()
{
    // The main module's snapshot of the row is refreshed on the way.
    m_p.AbreCfgGer();
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT * FROM TAB_CON_FIG ORDER BY CM_COD_CFG"));
    TConfiguracao c;
    if (q.next()) {
        const QSqlRecord r = q.record();
        auto texto = [&](const QString& coluna) { return r.value(coluna).toString(); };
        c.iCodCfg = r.value(QStringLiteral("CM_COD_CFG")).toInt();
        for (const QString& coluna : ColunasFlag())
            c.flags.insert(coluna, Texto::StringToBoolean(texto(coluna)));
        c.sMailFrom = texto(QStringLiteral("CM_MAIL_FROM"));
        c.bFundoServidor = texto(QStringLiteral("CM_PLA_NO_FUNDO")) == QLatin1String("SERVIDOR");
        c.sTitPersonalizado = texto(QStringLiteral("CM_TIT_PERSONALIZADO"));
        sTipoCaixaAnterior = texto(QStringLiteral("CM_ENV_CAIXA"));
        if (sTipoCaixaAnterior == QLatin1String("QUESTIONAR"))
            c.caixa = TModoCaixa::Manual;
        else if (sTipoCaixaAnterior == QLatin1String("SEMCAIXA"))
            c.caixa = TModoCaixa::SemCaixa;
        else // "AUTOMATICO", and "SELECIONAR" or empty on a fresh installation
            c.caixa = TModoCaixa::Automatico;
        c.bSangriaSempre = texto(QStringLiteral("CM_CXA_AUTO_SANGRIA")) == QLatin1String("SEMPRE");
        c.sBtnVnd = texto(QStringLiteral("CM_BTN_VND"));
        c.sBtnOrcVnd = texto(QStringLiteral("CM_BTN_ORC_VND"));
        c.sBtnOs = texto(QStringLiteral("CM_BTN_OS"));
        c.iContaSangria = r.value(QStringLiteral("CM_BCO_CTA_SANGRIA")).toInt();
    } else {
        sTipoCaixaAnterior.clear();
        for (const QString& coluna : ColunasFlag())
            c.flags.insert(coluna, false);
    }
    m_lido = c;
    return c;
}

TConfig::TFimSalva TConfig::Salva(TConfiguracao& c, TParada& parada)
{
    IMensagens& msg = m_p.Mensagens();
    if (c.iCodCfg == 0) {
        // The row comes with the database and nobody deletes it: without it nothing can be kept.
        msg.Erro(QStringLiteral("Não foi possível salvar o registro. Tente novamente."));
        return TFimSalva::Falhou;
    }

    if (sTipoCaixaAnterior == QLatin1String("AUTOMATICO") && c.caixa != TModoCaixa::Automatico) {
        if (msg.Pergunta(QStringLiteral("Você está desativando o CAIXA AUTOMÁTICO. Antes de continuar: Certifique-se "
                                        "de que o sistema não esta sendo utilizado em nenhum outro computador.\r"
                                        "Deseja continuar?"),
                         QStringLiteral("Pergunta"))) {
            // The automatic register's open day is closed now, with everything it holds bled
            // out; when that is refused nothing is saved and the mode stays automatic.
            try {
                if (!m_p.DM1)
                    m_p.DM1 = new TFrmQuerys1(m_p, &m_p);
                m_p.DM1->FecharCaixaAutomatico(true);
            } catch (const TErroBanco& e) {
                msg.Erro(e.Mensagem());
                c.caixa = TModoCaixa::Automatico;
                return TFimSalva::Falhou;
            }
        } else {
            c.caixa = TModoCaixa::Automatico;
        }
    }

    if (c.Flag(QStringLiteral("CM_ADD_PERSONALIZADO")) && c.sTitPersonalizado.trimmed().isEmpty()) {
        msg.Aviso(QStringLiteral("Para adicionar o campo PERSONALIZADO, é necessário preencher o TÍTULO do campo"),
                  QStringLiteral("Aviso"));
        parada = {QStringLiteral("TabClientes"), QStringLiteral("EdtTitPersonalizado")};
        return TFimSalva::Parado;
    }

    // An object whose setting changed is rebuilt before anything is written, so that the row
    // never says what the object does not do. A refusal puts the box back and stops.
    const struct {
        const QString& coluna;
        TObjeto (TConfig::*recria)(bool);
        const char* pagina;
        const char* controle;
    } objetos[] = {
        {kIncPlaca, &TConfig::RecriaNumerosOsVenda, "TabFinanceiro", "chkIncPlaca"},
        {kProfAberto, &TConfig::RecriaComissao, "TabProfissionais", "chkProfEmAberto"},
    };
    for (const auto& o : objetos) {
        const bool novo = c.Flag(o.coluna);
        if (novo == m_lido.Flag(o.coluna))
            continue;
        if ((this->*o.recria)(novo) == TObjeto::Falhou) {
            c.flags[o.coluna] = m_lido.Flag(o.coluna);
            msg.Aviso(kNaoAlterou, QStringLiteral("Aviso"));
            parada = {QString::fromLatin1(o.pagina), QString::fromLatin1(o.controle)};
            return TFimSalva::Parado;
        }
    }

    QStringList sets;
    QVariantMap valores;
    auto poe = [&](const QString& coluna, const QVariant& valor) {
        sets << QStringLiteral("%1 = :%1").arg(coluna);
        valores.insert(coluna, valor);
    };
    for (const QString& coluna : ColunasFlag())
        poe(coluna, Texto::BooleanToString(c.Flag(coluna)));
    if (mailFromValido(c.sMailFrom))
        poe(QStringLiteral("CM_MAIL_FROM"), c.sMailFrom);
    poe(QStringLiteral("CM_PLA_NO_FUNDO"), c.bFundoServidor ? QStringLiteral("SERVIDOR") : QStringLiteral("LOCAL"));
    poe(QStringLiteral("CM_TIT_PERSONALIZADO"), c.sTitPersonalizado);
    poe(QStringLiteral("CM_ENV_CAIXA"), modoCaixaTexto(c.caixa));
    poe(QStringLiteral("CM_CXA_AUTO_SANGRIA"), c.bSangriaSempre ? QStringLiteral("SEMPRE") : QStringLiteral("DIA"));
    poe(QStringLiteral("CM_BTN_VND"), c.sBtnVnd);
    poe(QStringLiteral("CM_BTN_ORC_VND"), c.sBtnOrcVnd);
    poe(QStringLiteral("CM_BTN_OS"), c.sBtnOs);
    if (c.bReativaInformacoes)
        for (const QString& coluna : ColunasInformacao())
            poe(coluna, QStringLiteral("True"));

    try {
        // One statement: every setting of the window is written, or none.
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("UPDATE TAB_CON_FIG SET %1 WHERE CM_COD_CFG = :CM_COD_CFG").arg(sets.join(QStringLiteral(", "))));
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        q.bindValue(QStringLiteral(":CM_COD_CFG"), c.iCodCfg);
        Executa(q);
        if (q.numRowsAffected() < 1)
            throw TErroBanco(QStringLiteral("Não foi possível salvar o registro. Tente novamente."));
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem());
        return TFimSalva::Falhou;
    }

    m_p.bSemCaixa = c.caixa == TModoCaixa::SemCaixa;
    if (m_p.bSemCaixa) {
        m_p.iCodCxaAuto = -1;
        m_p.iCodMovCxaAuto = -1;
    }
    c.bReativaInformacoes = false;
    sTipoCaixaAnterior = modoCaixaTexto(c.caixa);
    m_lido = c;
    m_p.AbreCfgGer();
    return TFimSalva::Salvo;
}

bool TConfig::PerguntaReativaInformacoes()
{
    return m_p.Mensagens().Pergunta(
        QStringLiteral("Essa função irá ativar todas as janelas de informações do sistema novamente. Deseja continuar?"),
        QStringLiteral("Pergunta"));
}

QString TConfig::NomeConta(int iCodBco)
{
    // The accounts come with the finance subsystem.
    if (!m_p.TemTabela(QStringLiteral("TAB_CAD_BCO")))
        return {};
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO WHERE CM_COD_BCO = :COD"));
    q.bindValue(QStringLiteral(":COD"), iCodBco);
    Executa(q);
    return q.next() ? q.value(0).toString() : QString();
}

// ---- the two objects ---------------------------------------------------------------------------

const QStringList& TConfig::TabelasNumerosOsVenda()
{
    static const QStringList t = {QStringLiteral("TAB_ITENS_FATURA"), QStringLiteral("TAB_CAD_OS"), QStringLiteral("TAB_VND_BAL")};
    return t;
}

const QStringList& TConfig::TabelasComissao()
{
    static const QStringList t = {QStringLiteral("TAB_CAD_OS"), QStringLiteral("TAB_SVC_OS"), QStringLiteral("TAB_PEC_OS"),
                                  QStringLiteral("TAB_VND_BAL")};
    return t;
}

QString TConfig::SqlNumerosOsVenda(bool bPlaca)
{
    // An order without a plate keeps its number (a null would empty the whole text). Each list
    // stops growing once it holds 400 characters, so the orders and the sales both fit in the 1000
    // the text holds (schema script 0704 makes the same text without the plates).
    const QString placa = bPlaca ? QStringLiteral(
                                       "    IF (COALESCE(TRIM(PLACA), '') <> '') THEN\n"
                                       "      PEDACO = PEDACO || '/' || TRIM(PLACA);\n")
                                 : QString();
    return QStringLiteral(
               "CREATE OR ALTER PROCEDURE NUMEROS_OS_VENDA (CODFATURA INTEGER)\n"
               "RETURNS (NUMEROS VARCHAR(1000))\n"
               "AS\n"
               "/* %1 */\n"
               "DECLARE VARIABLE RESULT VARCHAR(1000);\n"
               "DECLARE VARIABLE RESULT2 VARCHAR(1000);\n"
               "DECLARE VARIABLE TEMP VARCHAR(15);\n"
               "%2"
               "DECLARE VARIABLE PEDACO VARCHAR(30);\n"
               "BEGIN\n"
               "  RESULT = NULL;\n"
               "  RESULT2 = NULL;\n"
               "  FOR SELECT CAST(OS.CM_NUM_OS AS VARCHAR(15))%3\n"
               "      FROM TAB_ITENS_FATURA IT\n"
               "      JOIN TAB_CAD_OS OS ON OS.CM_COD_OS = IT.CM_COD_OS\n"
               "      WHERE IT.CM_COD_FATURA = :CODFATURA\n"
               "      ORDER BY OS.CM_NUM_OS\n"
               "      INTO :TEMP%4\n"
               "  DO\n"
               "  BEGIN\n"
               "    PEDACO = COALESCE(TEMP, '');\n"
               "%5"
               "    IF (RESULT IS NULL) THEN\n"
               "      RESULT = 'OS:' || PEDACO;\n"
               "    ELSE IF (CHAR_LENGTH(RESULT) < 400) THEN\n"
               "      RESULT = RESULT || ',' || PEDACO;\n"
               "  END\n"
               "  FOR SELECT CAST(V.CM_NUM_ORC AS VARCHAR(15))\n"
               "      FROM TAB_ITENS_FATURA IT\n"
               "      JOIN TAB_VND_BAL V ON V.CM_COD_VND = IT.CM_COD_VND\n"
               "      WHERE IT.CM_COD_FATURA = :CODFATURA\n"
               "      ORDER BY V.CM_NUM_ORC\n"
               "      INTO :TEMP\n"
               "  DO\n"
               "  BEGIN\n"
               "    PEDACO = COALESCE(TEMP, '');\n"
               "    IF (RESULT2 IS NULL) THEN\n"
               "      RESULT2 = ' VENDA:' || PEDACO;\n"
               "    ELSE IF (CHAR_LENGTH(RESULT2) < 400) THEN\n"
               "      RESULT2 = RESULT2 || ',' || PEDACO;\n"
               "  END\n"
               "  NUMEROS = SUBSTRING(TRIM(COALESCE(RESULT, '') || COALESCE(RESULT2, '')) FROM 1 FOR 1000);\n"
               "  SUSPEND;\n"
               "END")
        .arg(bPlaca ? kMarcaComPlaca : kMarcaSemPlaca,
             bPlaca ? QStringLiteral("DECLARE VARIABLE PLACA VARCHAR(10);\n") : QString(),
             bPlaca ? QStringLiteral(", SUBSTRING(OS.CM_PLC_VEC FROM 1 FOR 10)") : QString(),
             bPlaca ? QStringLiteral(", :PLACA") : QString(), placa);
}

QString TConfig::SqlComissao(bool bEmAberto)
{
    // A view takes no bound values: its statuses are written from their table.
    using S = TStatusDocumento;
    const auto lista = [](std::initializer_list<S> status) {
        QStringList r;
        for (S st : status)
            r << QLatin1Char('\'') + Codigo(st) + QLatin1Char('\'');
        return QLatin1Char('(') + r.join(QStringLiteral(", ")) + QLatin1Char(')');
    };
    const QString situacoes = bEmAberto ? lista({S::EmAberto, S::Faturada, S::Carteira, S::Quitada})
                                        : lista({S::Faturada, S::Faturada, S::Carteira, S::Quitada});
    // The order columns of the three order parts. Dates are taken as dates: an order's exit
    // carries its time, a sale's date may too.
    const QString os = QStringLiteral(
        "OS.CM_NUM_OS, OS.CM_NOM_CLI, OS.CM_VEC, CAST(OS.CM_DAT_SAI AS DATE), "
        "OS.CM_VAL_PCS - OS.CM_DES_PC, OS.CM_VAL_SVS - OS.CM_DES_SV, "
        "OS.CM_VAL_TOT + OS.CM_VAL_DES + OS.CM_DES_SV + OS.CM_DES_PC, "
        "OS.CM_VAL_DES + OS.CM_DES_SV + OS.CM_DES_PC, OS.CM_VAL_TOT, OS.CM_COD_OS");
    const QString ondeOs = QStringLiteral("OS.CM_TIP = 'OS' AND OS.CM_STA_TUS IN %1").arg(situacoes);
    return QStringLiteral(
               "CREATE OR ALTER VIEW COMISSAO (NUM, CLI, VEC, DATA, PECA, SVS, SUBTOT, DESCONTO, TOTAL, COD, CODFUN, TIPO, ESPECIAL)\n"
               "AS\n"
               "/* %1 */\n"
               "SELECT DISTINCT %2, SV.CM_COD_FUN, 'OS', SV.CM_PER_CMS\n"
               "  FROM TAB_CAD_OS OS JOIN TAB_SVC_OS SV ON SV.CM_COD_OS = OS.CM_COD_OS\n"
               "  WHERE %3 AND SV.CM_COD_FUN IS NOT NULL\n"
               "UNION ALL\n"
               "SELECT %2, PC.CM_COD_FUN, 'OS', 0\n"
               "  FROM TAB_CAD_OS OS JOIN TAB_PEC_OS PC ON PC.CM_COD_OS = OS.CM_COD_OS\n"
               "  WHERE %3 AND PC.CM_COD_FUN IS NOT NULL\n"
               "UNION ALL\n"
               "SELECT %2, OS.CM_COD_FUN, 'OS', 0\n"
               "  FROM TAB_CAD_OS OS\n"
               "  WHERE %3 AND OS.CM_COD_FUN IS NOT NULL\n"
               "UNION ALL\n"
               "SELECT V.CM_NUM_ORC, V.CM_NOM_CLI, '', CAST(V.CM_DAT_VND AS DATE), 0, 0, V.CM_VAL_TOT + V.CM_VAL_DES, "
               "V.CM_VAL_DES, V.CM_VAL_TOT, V.CM_COD_VND, V.CM_COD_FUN, 'VENDA', 0\n"
               "  FROM TAB_VND_BAL V\n"
               "  WHERE V.CM_TIPO = 'VENDA' AND V.CM_STA_TUS IN %4 AND V.CM_COD_FUN IS NOT NULL")
        .arg(bEmAberto ? kMarcaComAberto : kMarcaSemAberto, os, ondeOs, situacoes);
}

TConfig::TObjeto TConfig::recria(const TDefinicao& d, bool bCom)
{
    try {
        for (const QString& t : d.tabelas)
            if (!m_p.TemTabela(t))
                return TObjeto::Aguardando;
        // The mark in the stored text tells the variant in place; an object made some other way
        // is remade to the setting.
        const auto pronto = [&] {
            QSqlQuery q(m_p.DBAUTO());
            q.prepare(d.sqlFonte);
            q.bindValue(QStringLiteral(":NOME"), d.nome);
            Executa(q);
            return q.next() && q.value(0).toString().contains(bCom ? d.marcaCom : d.marcaSem);
        };
        if (pronto())
            return TObjeto::Pronto;
        // A change of the schema, so one station at a time, as the scripts; a station that
        // waited may find the object made by the other.
        TTravaEsquema trava(m_p.DBAUTO());
        if (pronto())
            return TObjeto::Pronto;
        // CREATE OR ALTER: a refusal leaves the definition in place, never a missing object. The
        // statement goes as it is (its body's :variables are not parameters) and commits by itself.
        QSqlQuery ddl(m_p.DBAUTO());
        Executa(ddl, d.ddl(bCom));
        return TObjeto::Pronto;
    } catch (const std::exception& e) {
        // The engine's refusal (TErroBanco) or that of the schema lock.
        m_p.RegistraLOGERRO(QStringLiteral("CONFIGURAÇÕES"), d.nome + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        return TObjeto::Falhou;
    }
}

TConfig::TObjeto TConfig::RecriaNumerosOsVenda(bool bPlaca)
{
    static const TDefinicao d{
        TabelasNumerosOsVenda(),
        QStringLiteral("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :NOME"),
        QStringLiteral("NUMEROS_OS_VENDA"), kMarcaComPlaca, kMarcaSemPlaca, &TConfig::SqlNumerosOsVenda};
    return recria(d, bPlaca);
}

TConfig::TObjeto TConfig::RecriaComissao(bool bEmAberto)
{
    static const TDefinicao d{
        TabelasComissao(), QStringLiteral("SELECT RDB$VIEW_SOURCE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NOME"),
        QStringLiteral("COMISSAO"), kMarcaComAberto, kMarcaSemAberto, &TConfig::SqlComissao};
    return recria(d, bEmAberto);
}

void TConfig::AjustaObjetos(TDMPrincipal& principal)
{
    TConfig cfg(principal);
    try {
        const TConfiguracao c = cfg.Carrega();
        if (c.iCodCfg == 0)
            return;
        cfg.RecriaNumerosOsVenda(c.Flag(kIncPlaca));
        cfg.RecriaComissao(c.Flag(kProfAberto));
    } catch (const TErroBanco& e) {
        principal.RegistraLOGERRO(QStringLiteral("CONFIGURAÇÕES"), e.Mensagem());
    }
}

// ---- help --------------------------------------------------------------------------------------

const QList<int>& TConfig::TopicosManual()
{
    static const QList<int> t = {217, 166, 159, 187, 191, 238, 313, 157, 273};
    return t;
}

QUrl TConfig::PaginaManual(int iTopico)
{
    return Manual::Pagina(iTopico);
}

QUrl TConfig::GuiaReferencia()
{
    return Manual::GuiaReferencia();
}
