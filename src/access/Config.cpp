#include "access/Config.h"

#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "database/SchemaRunner.h"
#include "context/DMPrincipal.h"
#include "context/Manual.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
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
        // OFICINA
        QStringLiteral("CM_KM_OS"), QStringLiteral("CM_AVI_QTD_ORC"), QStringLiteral("CM_OS_COM_VND"),
        QStringLiteral("CM_OS_COM_FUN"), QStringLiteral("CM_NAO_DUPLIC"), QStringLiteral("CM_GAR_OS"),
        QStringLiteral("CM_ROD_APE"), QStringLiteral("CM_DAT_OS"), QStringLiteral("CM_BLQ_OS_IMP"),
        QStringLiteral("CM_TER_EST"), QStringLiteral("CM_PEDE_SV_NFE"), QStringLiteral("CM_PED_GER_ENT"),
        QStringLiteral("CM_AVI_RIMP_OS"),
        // VENDA
        QStringLiteral("CM_VND_BAL_PROD_DISP"), QStringLiteral("CM_SEL_FUN_VND_BAL"), QStringLiteral("CM_BLOQ_VND_BAL"),
        QStringLiteral("CM_BLOQ_IMP_CAB"),
        // PRODUTOS
        QStringLiteral("CM_ESC_VAL_CMP"), QStringLiteral("CM_PED_TIP_VAL"), QStringLiteral("CM_PEC_EST"),
        QStringLiteral("CM_PESQ_PROD_ZERO"), QStringLiteral("CM_ABAS_PESQ_PROD"), QStringLiteral("CM_EDT_VAL_VND"),
        QStringLiteral("CM_PODE_CAD_INSUMO"),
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
        bool ok = false;
        const int validade = texto(QStringLiteral("CM_VALID_ORC")).trimmed().toInt(&ok);
        c.iValidOrc = ok ? validade : 1;
        c.bCmpBusLoja = texto(QStringLiteral("CM_CMP_BUS")).trimmed() == QLatin1String("LOJA");
        c.sIncCodAut = texto(QStringLiteral("CM_INC_COD_AUT")).trimmed();
        c.sCfopEnt = texto(QStringLiteral("CM_CFOP_ENT_PDR"));
        c.sCfopEntInsumo = texto(QStringLiteral("CM_CFOP_ENT_INSUMO_PDR"));
        c.sValorInsumo = texto(QStringLiteral("CM_VALOR_INSUMO")).trimmed();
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

    {
        const struct {
            const QString& valor;
            const char* rotulo;
            const char* controle;
        } cfops[] = {{c.sCfopEnt, "<venda>", "EdtCfopEnt"}, {c.sCfopEntInsumo, "<insumo>", "EdtCfopEntInsumo"}};
        for (const auto& f : cfops) {
            const QString recusa = RecusaCfop(f.valor, QString::fromLatin1(f.rotulo));
            if (!recusa.isEmpty()) {
                msg.Aviso(recusa, QStringLiteral("Aviso"));
                parada = {QStringLiteral("TabProdutos"), QString::fromLatin1(f.controle)};
                return TFimSalva::Parado;
            }
        }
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

    // A new stored product code rewrites every parts grid: only when the user says so now.
    c.bMudaCodPcOS = false;
    if (c.bCmpBusLoja != m_lido.bCmpBusLoja) {
        if (msg.Pergunta(QStringLiteral("Você optou pela alteração do código que é armazenado na grade de peças das OS e "
                                        "Orçamentos de SV.\rSerá realizada uma manutenção, essa manutenção podera levar um bom "
                                        "tempo.\rCaso o programa seja utilizado em rede é NECESSÁRIO FECHAR O PROGRAMA NAS "
                                        "ESTAÇÕES DE TRABALHO antes de continuar.\rDeseja alterar o código armazenado agora?"),
                         QStringLiteral("ATENÇÃO - AVISO")))
            c.bMudaCodPcOS = true;
        else
            c.bCmpBusLoja = m_lido.bCmpBusLoja;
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
    poe(QStringLiteral("CM_VALID_ORC"), c.iValidOrc);
    poe(QStringLiteral("CM_CMP_BUS"), c.bCmpBusLoja ? QStringLiteral("LOJA") : QStringLiteral("FAB"));
    if (c.sIncCodAut == QLatin1String("L") || c.sIncCodAut == QLatin1String("F") || c.sIncCodAut == QLatin1String("N"))
        poe(QStringLiteral("CM_INC_COD_AUT"), c.sIncCodAut);
    poe(QStringLiteral("CM_CFOP_ENT_PDR"), c.sCfopEnt.trimmed());
    poe(QStringLiteral("CM_CFOP_ENT_INSUMO_PDR"), c.sCfopEntInsumo.trimmed());
    if (!c.sValorInsumo.isEmpty())
        poe(QStringLiteral("CM_VALOR_INSUMO"), c.sValorInsumo);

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

    // Options that ask for a kind of staff member nobody is go off, each with its notice.
    try {
        QStringList desligadas;
        for (const TExigeFuncionario& e : ExigenciasFuncionario()) {
            if (!c.Flag(e.coluna) || !m_p.TemCampo(e.tipoFuncionario, QStringLiteral("TAB_CAD_FUN")))
                continue;
            QSqlQuery q(m_p.DBAUTO());
            // The kind's column comes from the list above, never from outside.
            Executa(q, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_FUN WHERE %1 = 'S'").arg(e.tipoFuncionario));
            if (q.next() && q.value(0).toInt() > 0)
                continue;
            msg.Aviso(e.aviso, QStringLiteral("Aviso"));
            c.flags[e.coluna] = false;
            desligadas << QStringLiteral("%1 = 'N'").arg(e.coluna);
        }
        if (!desligadas.isEmpty()) {
            QSqlQuery q(m_p.DBAUTO());
            q.prepare(QStringLiteral("UPDATE TAB_CON_FIG SET %1 WHERE CM_COD_CFG = :CM_COD_CFG").arg(desligadas.join(QStringLiteral(", "))));
            q.bindValue(QStringLiteral(":CM_COD_CFG"), c.iCodCfg);
            Executa(q);
        }
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem());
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

QString TConfig::RecusaCfop(const QString& sCfop, const QString& sRotulo)
{
    const QString cfop = sCfop.trimmed();
    if (cfop.isEmpty())
        return {};
    if (cfop.at(0) != QLatin1Char('1') && cfop.at(0) != QLatin1Char('2') && cfop.at(0) != QLatin1Char('3'))
        return QStringLiteral("CFOP de Entrada %1 inválido!").arg(sRotulo);
    if (cfop.size() != 4)
        return QStringLiteral("O CFOP de Entrada %1 deve conter 4 caracteres.").arg(sRotulo);
    bool ok = false;
    cfop.toInt(&ok);
    if (!ok || !Texto::SoDigitos(cfop))
        return QStringLiteral("O CFOP de Entrada %1 deve conter apenas números.").arg(sRotulo);
    return {};
}

const QList<TConfig::TExigeFuncionario>& TConfig::ExigenciasFuncionario()
{
    static const QList<TExigeFuncionario> lista = {
        {QStringLiteral("CM_OS_COM_VND"), QStringLiteral("CM_VND_DOR"),
         QStringLiteral("Não existe funcionário habilitado como vendedor na OS e Orçamentos de serviço.\rA opção:\"Vendedor deve "
                        "ser selecionado\" será desmarcada do quadro:\"OS/ORÇAMENTOS DE SV\"")},
        {QStringLiteral("CM_OS_COM_FUN"), QStringLiteral("CM_SV_OS"),
         QStringLiteral("Não existe funcionário habilitado como prestador de serviços na OS e Orçamentos de serviço.\rA opção:"
                        "\"Funcionário deve ser selecionado\" será desmarcada do quadro:\"OS/ORÇAMENTOS DE SV\"")},
        {QStringLiteral("CM_PED_GER_ENT"), QStringLiteral("CM_GER_ENT"),
         QStringLiteral("Não existe funcionário habilitado como gerente na OS e Orçamentos de serviço.\rA opção:\"Gerente deve "
                        "ser selecionado\" será desmarcada do quadro:\"OS\"")},
        {QStringLiteral("CM_SEL_FUN_VND_BAL"), QStringLiteral("CM_VND_BAL"),
         QStringLiteral("Não existe funcionário habilitado como vendedor para aba: VENDAS.\rA opção:\"Vendedor deve ser "
                        "selecionado\" será desmarcada do quadro:\"Aba: VENDAS\"")},
    };
    return lista;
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
