#include "orders/EfetivaOrc.h"

#include "core/StatusDocumento.h"
#include "customers/CadCli.h"
#include "customers/VeiculosCli.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "orders/AbaPecasOs.h"
#include "orders/ClienteOs.h"
#include "orders/FrmOs.h"
#include "orders/Os.h"
#include "services/DesOs.h"
#include "context/RegrasUnicas.h"
#include "pickers/FrmCliBloq.h"
#include "context/DMPrincipal.h"
#include "ui/JanelaPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QDateTime>
#include <QHash>
#include <QTimer>

const QString TEfetivaOrc::kJaEfetivado = s("Esse orçamento já foi efetivado e transformado em OS.");

namespace {

// The lines a save or a conversion removes as never filled in: no description and no value.
const QString kPecaPreenchida = QStringLiteral("NOT (CM_DES_PEC IS NULL AND COALESCE(CM_VAL_TOT, 0) = 0)");
const QString kServicoPreenchido = QStringLiteral("NOT (CM_DES_SOS IS NULL AND COALESCE(CM_VAL_TOT, 0) = 0)");

bool configLigada(TDMPrincipal& p, const char* coluna)
{
    return Texto::StringToBoolean(p.QryCfgGer.Texto(QString::fromLatin1(coluna)));
}

int contaEfetivaOrc(TDMPrincipal& p, const QString& sql, int iCodOs)
{
    return Sql::Primeiro(p.DBAUTO(), sql, {iCodOs}).toInt();
}

} // namespace

TEfetivaOrc::TEfetivaOrc(TDMPrincipal& principal) : m_p(principal) {}

TEfetivaOrc::TOrc TEfetivaOrc::le(int iCodOs)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_NUM_OS, CM_TIP, CM_STA_TUS, CM_COD_CLI, CM_KM_OS, CM_PLC_VEC, "
                                               "(SELECT COUNT(*) FROM TAB_CTR_EFT E WHERE E.CM_COD_OS = O.CM_COD_OS), CM_TIP_ORC "
                                               "FROM TAB_CAD_OS O WHERE O.CM_COD_OS = ?"),
                                {iCodOs});
    TOrc o;
    if (!q.next())
        return o;
    o.bExiste = true;
    o.numero = q.value(0);
    o.tipo = q.value(1);
    o.status = q.value(2);
    o.cliente = q.value(3);
    o.km = q.value(4);
    o.placa = q.value(5);
    o.bMarcado = q.value(6).toInt() > 0;
    o.origem = q.value(7);
    return o;
}

// The budget still is one, not yet converted, and its status lets it change.
bool TEfetivaOrc::podeConverter(const TOrc& o)
{
    if (!o.bExiste) {
        m_p.Mensagens().Informacao(s("Orçamento não encontrado."), s("Aviso"));
        bJaEfetivado = true;
        return false;
    }
    if (o.bMarcado || o.tipo.toString().trimmed() != QLatin1String("OC")) {
        m_p.Mensagens().Informacao(kJaEfetivado, s("Aviso"));
        bJaEfetivado = true;
        return false;
    }
    const QString st = o.status.toString().trimmed();
    if (QStringList{Codigo(TStatusDocumento::Cancelada), Codigo(TStatusDocumento::Caixa), Codigo(TStatusDocumento::Carteira),
                    Codigo(TStatusDocumento::Faturada)}
            .contains(st)) {
        m_p.Mensagens().Informacao(s("Esse ORÇAMENTO está marcado como: ") + st + s(", Portanto não poderá ser alterado."), s("Aviso"));
        sCampoFoco = QStringLiteral("EdtNumOs");
        return false;
    }
    return true;
}

// The general settings' demands on km, professionals and sellers (lines never filled in do not
// count: the conversion removes them).
bool TEfetivaOrc::confereConfiguracao(int iCodOs, const TOrc& o, bool bKm)
{
    m_p.AbreCfgGer();
    IMensagens& msg = m_p.Mensagens();
    if (bKm && configLigada(m_p, "CM_KM_OS") && o.km.toString().trimmed().isEmpty()) {
        msg.Informacao(s("Quilometragem deve ser preenchida."), s("Aviso"));
        sCampoFoco = QStringLiteral("EdtNumOs");
        return false;
    }
    // Own services without a professional, product lines without a seller.
    const struct {
        const char* config;
        QString sql, texto;
    } pessoas[] = {
        {"CM_OS_COM_FUN",
         QStringLiteral("SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_OS = ? AND CM_TER_CRO = 'N' AND ") + kServicoPreenchido,
         s("Existem serviços do ORÇAMENTO que não estão com o FUNCIONÁRIO selecionado.\r"
           "O programa está configurado para não aceitar serviços sem funcionário.")},
        {"CM_OS_COM_VND", QStringLiteral("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = ? AND ") + kPecaPreenchida,
         s("Existem produtos do ORÇAMENTO que não estão com o VENDEDOR selecionado.\r"
           "O programa está configurado para não aceitar produtos sem vendedor.")},
    };
    for (const auto& c : pessoas)
        if (configLigada(m_p, c.config) &&
            contaEfetivaOrc(m_p, c.sql + QStringLiteral(" AND (CM_COD_FUN IS NULL OR CM_COD_FUN < 0)"), iCodOs) > 0) {
            msg.Informacao(c.texto, s("Aviso"));
            return false;
        }
    return true;
}

// Product lines asking for more than their registered product has available; a line of no
// registered product is never short. Lines of one product count together, in line order: a
// later line is short when the earlier ones left too little of it.
QList<int> TEfetivaOrc::linhasCurtas(int iCodOs)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT L.CM_COD_POS, L.CM_COD_EST, CAST(COALESCE(L.CM_QTD_POS, 0) * 1000 AS BIGINT), "
                                               "CAST(COALESCE(P.CM_QTD_DSP, 0) * 1000 AS BIGINT) "
                                               "FROM TAB_PEC_OS L JOIN TAB_CAD_PROD P ON P.CM_COD_EST = L.CM_COD_EST "
                                               "WHERE L.CM_COD_OS = ? AND NOT (L.CM_DES_PEC IS NULL AND COALESCE(L.CM_VAL_TOT, 0) = 0) "
                                               "ORDER BY L.CM_COD_POS"),
                                {iCodOs});
    // Lines and stock keep thousandths: counted in whole thousandths, as the database gives them.
    QHash<int, qint64> restante; // what each product still has available
    QList<int> r;
    while (q.next()) {
        const int prod = q.value(1).toInt();
        const qint64 qtd = q.value(2).toLongLong();
        if (!restante.contains(prod))
            restante.insert(prod, q.value(3).toLongLong());
        if (qtd > restante.value(prod))
            r << q.value(0).toInt();
        else if (qtd > 0)
            restante[prod] -= qtd;
    }
    return r;
}

bool TEfetivaOrc::Efetiva(int iCodOs)
{
    iNumOs = 0;
    bAbreOs = false;
    bJaEfetivado = false;
    sCampoFoco.clear();
    IMensagens& msg = m_p.Mensagens();
    // Whether this user may open service orders: the launcher shows him the order button.
    const bool bPodeAbrirOs = TVeiculosCli(m_p).BotaoVisivel(QStringLiteral("BtnOS"));

    TOrc o = le(iCodOs);
    if (o.origem.toString().trimmed() == QLatin1String("AVU"))
        return efetivaAvulso(iCodOs, o, bPodeAbrirOs);
    if (!salvaAntes(iCodOs, o))
        return false;
    if (!podeConverter(o))
        return false;
    if (GravaPendentes) {
        if (!GravaPendentes())
            return false;
        o = le(iCodOs);
    }
    const int iCodCli = o.cliente.toInt();
    if (TFrmQuerys1(m_p).ClienteBloqueado(iCodCli) && !(LiberaClienteBloqueado && LiberaClienteBloqueado(iCodCli)))
        return false;
    if (!confereConfiguracao(iCodOs, o))
        return false;
    if (!msg.Pergunta(s("Deseja realmente efetivar este ORÇAMENTO?"), s("Pergunta")))
        return false;
    QList<int> curtas = linhasCurtas(iCodOs);
    if (!perguntaCurtas(curtas))
        return false;
    const bool bDataAtual =
        msg.Pergunta(s("Deseja utilizar a data e hora atual como DATA e HORA DE ENTRADA da OS?\rObs: Caso escolha: NÃO - a DATA e HORA "
                       "DE ENTRADA da OS serão as mesmas data e hora desse ORÇAMENTO."),
                     s("Pergunta"));
    bool bTomado = true;
    try {
        bTomado = grava(iCodOs, bDataAtual, curtas);
    } catch (const TErroBanco& e) {
        iNumOs = 0;
        msg.Erro(e.Mensagem(), s("ERRO"));
        return false;
    }
    if (!bTomado) {
        // Another station converted or closed it meanwhile: tell which.
        if (podeConverter(le(iCodOs)))
            msg.Informacao(s("Não foi possível efetivar o ORÇAMENTO, tente novamente."), s("Aviso"));
        return false;
    }
    return concluiu(iCodOs, bPodeAbrirOs);
}

// The short lines the user agrees to lose (the setting on), or none without a word (off); false
// when the user declined.
bool TEfetivaOrc::perguntaCurtas(QList<int>& curtas)
{
    if (curtas.isEmpty())
        return true;
    m_p.AbreCfgGer();
    if (!configLigada(m_p, "CM_TER_EST")) {
        curtas.clear(); // short lines stay, without a word
        return true;
    }
    return m_p.Mensagens().Pergunta(s("Existem produtos no ORÇAMENTO com quantidade NÃO suficiente. Ao efetivar esse ORÇAMENTO, esses "
                                      "produtos serão APAGADOS. Deseja efetivar o ORÇAMENTO?"),
                                    s("Pergunta"));
}

// After the commit: the log line, then the order window or the success notice.
bool TEfetivaOrc::concluiu(int iCodOs, bool bPodeAbrirOs)
{
    if (iNumOs <= 0)
        return false;
    // The log lives in its own database: written once the conversion stands.
    const TOrc feito = le(iCodOs);
    m_p.RegistraLOGOS(QStringLiteral("FEZ OS:") + QString::number(iNumOs),
                      QStringLiteral("CodCli:") + feito.cliente.toString() + QStringLiteral(";PLACA:") + feito.placa.toString());
    if (!m_sAvisoDescontos.isEmpty())
        m_p.Mensagens().Aviso(m_sAvisoDescontos, s("Aviso"));
    bAbreOs = bPodeAbrirOs && AbreOs && AbreOs(iCodOs);
    if (!bAbreOs)
        m_p.Mensagens().Informacao(s("ORÇAMENTO efetivado com sucesso!"), s("Aviso"));
    return true;
}

// The conversion's writes, one unit of work. False when the budget could not be taken (another
// station converted or closed it first); true with iNumOs 0 when no number could be drawn.
bool TEfetivaOrc::grava(int iCodOs, bool bDataAtual, const QList<int>& curtas, const TPessoa* pessoa)
{
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    // Taken only while it still is an unconverted budget whose status lets it change: a second
    // station waits for the first one's commit here, and then finds nothing to take.
    const QString condicao = QStringLiteral(" WHERE CM_COD_OS = ? AND CM_TIP = 'OC' AND CM_NUM_OS IS NOT NULL "
                                            "AND COALESCE(CM_STA_TUS, '') NOT IN (?, ?, ?, ?) "
                                            "AND NOT EXISTS (SELECT 1 FROM TAB_CTR_EFT E WHERE E.CM_COD_OS = TAB_CAD_OS.CM_COD_OS)");
    const QVariantList fechados = CodigosParaLigar({TStatusDocumento::Cancelada, TStatusDocumento::Caixa,
                                                    TStatusDocumento::Carteira, TStatusDocumento::Faturada});
    int tomados = 0;
    if (bDataAtual) {
        const QDateTime agora = m_p.DataHoraServidor();
        tomados = ExecutaComando(db,
                                 QStringLiteral("UPDATE TAB_CAD_OS SET CM_TIP = 'OS', CM_DAT_ENT = ?, CM_HOR_ENT = ?, CM_DATE_PRV = NULL, "
                                                "CM_HOR_PRV = NULL") +
                                     condicao,
                                 QVariantList{agora.date(), agora.time(), iCodOs} + fechados);
    } else {
        tomados = ExecutaComando(db, QStringLiteral("UPDATE TAB_CAD_OS SET CM_TIP = 'OS', CM_DATE_PRV = NULL, CM_HOR_PRV = NULL") + condicao,
                                 QVariantList{iCodOs} + fechados);
    }
    if (tomados != 1)
        return false;
    // Drawn only now that the budget is this station's: a refused conversion spends no number.
    const int numero = m_p.GeraSequence(QStringLiteral("TAB_CAD_OS"), QStringLiteral("GER_OC_NUM"));
    if (numero <= 0) {
        m_p.Mensagens().Aviso(s("Não foi possível inserir o registro, tente novamente"), s("Aviso"));
        return true;
    }
    ExecutaComando(db, QStringLiteral("UPDATE TAB_CAD_OS SET CM_NUM_OS = ? WHERE CM_COD_OS = ?"), {numero, iCodOs});
    // A walk-in budget's person becomes the order's customer, with the typed vehicle; refused by
    // the customers' rules, nothing of the conversion stays.
    if (pessoa && cadastraPessoa(iCodOs, *pessoa) <= 0)
        return true;
    TClienteOs::ApagaLinhasVazias(m_p, iCodOs);
    // Short lines the user agreed to lose, by their keys.
    for (const int pos : curtas)
        ExecutaComando(db, QStringLiteral("DELETE FROM TAB_PEC_OS WHERE CM_COD_POS = ? AND CM_COD_OS = ?"), {pos, iCodOs});
    m_sAvisoDescontos.clear();
    if (!curtas.isEmpty()) {
        // The order owes for the lines it kept: its totals follow them, by the order's rule (the
        // discounts stay the amounts given, each bounded by what it applies to).
        ExecutaComando(db,
                       QStringLiteral("UPDATE TAB_CAD_OS SET CM_VAL_PCS = (SELECT COALESCE(SUM(P.CM_VAL_TOT), 0) FROM TAB_PEC_OS P "
                                      "WHERE P.CM_COD_OS = TAB_CAD_OS.CM_COD_OS) WHERE CM_COD_OS = ?"),
                       {iCodOs});
        QSqlQuery o = Sql::Consulta(db,
                                    QStringLiteral("SELECT CM_VAL_PCS, CM_VAL_SVS, CM_DES_PC, CM_DES_SV, CM_VAL_DES FROM TAB_CAD_OS "
                                                   "WHERE CM_COD_OS = ?"),
                                    {iCodOs});
        if (!o.next())
            throw TErroBanco(s("Orçamento não encontrado."));
        const TCentavos pcs = TCentavos::DeColuna(o.value(0)), svs = TCentavos::DeColuna(o.value(1));
        const TOs::TDescontosOs dados{TCentavos::DeColuna(o.value(2)), TCentavos::DeColuna(o.value(3)),
                                      TCentavos::DeColuna(o.value(4))};
        o.finish();
        const TOs::TDescontosOs limitados = TOs::LimitaDescontos(pcs, svs, dados);
        ExecutaComando(db,
                       QStringLiteral("UPDATE TAB_CAD_OS SET CM_DES_PC = ?, CM_DES_SV = ?, CM_VAL_DES = ?, CM_VAL_TOT = ? "
                                      "WHERE CM_COD_OS = ?"),
                       {limitados.pc.ParaColuna(), limitados.sv.ParaColuna(), limitados.geral.ParaColuna(),
                        (pcs + svs - limitados.pc - limitados.sv - limitados.geral).ParaColuna(), iCodOs});
        if (limitados != dados) {
            // The kept lines' net values follow the lowered discounts.
            TDesOs desconto(m_p, iCodOs, false);
            desconto.RecalcLiqPc();
            desconto.RecalcLiqSv();
            m_sAvisoDescontos = TOs::AvisoDescontosLimitados(dados, limitados);
        }
    }
    // The lines become the order's: the product lines' triggers take them out of stock.
    ExecutaComando(db, QStringLiteral("UPDATE TAB_PEC_OS SET CM_TIP = 'OS', CM_NUM_OS = ? WHERE CM_COD_OS = ?"), {numero, iCodOs});
    // Own services take their service's commission percentage as it is now (0 for a service
    // gone from the catalogue).
    ExecutaComando(db,
                   QStringLiteral("UPDATE TAB_SVC_OS S SET CM_TIP = 'OS', CM_NUM_OS = ?, CM_PER_CMS = IIF(S.CM_TER_CRO = 'N', "
                                  "COALESCE((SELECT V.CM_PER_CMS FROM TAB_CAD_SV V WHERE V.CM_COD_SV = S.CM_COD_SV), 0), S.CM_PER_CMS) "
                                  "WHERE S.CM_COD_OS = ?"),
                   {numero, iCodOs});
    // A budget's supplies take no stock either: the order's do (their triggers take them out). The
    // service lines' own were laid out again as the order's just above.
    ExecutaComando(db, QStringLiteral("UPDATE TAB_INSUMO_OS SET CM_TIPO = 'OS' WHERE CM_COD_OS = ? AND CM_TIPO = 'OC'"), {iCodOs});
    QString erro;
    if (m_p.InsereIncrementa(QStringLiteral("TAB_CTR_EFT"), QStringLiteral("CM_COD_EFT"),
                             QStringLiteral("INSERT INTO TAB_CTR_EFT (CM_COD_EFT, CM_COD_OS) VALUES (:CHAVE, :C)"),
                             {{QStringLiteral("C"), iCodOs}}, &erro) <= 0)
        throw TErroBanco(erro);
    QSqlQuery t = Sql::Consulta(db,
                                QStringLiteral("SELECT CM_COD_CLI, COALESCE(CM_VAL_TOT, 0) FROM TAB_CAD_OS "
                                               "WHERE CM_COD_OS = ?"),
                                {iCodOs});
    if (!t.next())
        throw TErroBanco(s("Orçamento não encontrado."));
    // The order's own payment-control code; the total handed over to the cent.
    TOs::GravaControlePagamento(m_p, iCodOs, t.value(0), TCentavos::DeColuna(t.value(1)));
    u.Confirma();
    iNumOs = numero;
    return true;
}

// ---- the walk-in budget -----------------------------------------------------------------------

namespace {

const QString kRepetidoAvulso = s("Essa RAZÃO SOCIAL/NOME com esse CNPJ/CPF já foi utilizado.\rO programa não permite salvar dois clientes "
                                  "idênticos com CNPJ/CPF repetidos. Altere o CNPJ/CPF para cadastrar uma RAZÃO SOCIAL/NOME repetida.");

QString textoAvulso(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

TEfetivaOrc::TPessoa TEfetivaOrc::lePessoa(int iCodOs)
{
    TPessoa p;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_NOM_CLI, CM_PES_SOA, CM_CNPJ_CLI, CM_TEL_CLI, CM_CEL_CLI, CM_MAIL_CLI FROM TAB_CAD_OS "
                                               "WHERE CM_COD_OS = ?"),
                                {iCodOs});
    if (q.next()) {
        p.sNome = textoAvulso(q.value(0));
        p.sPessoa = textoAvulso(q.value(1)).trimmed();
        p.sDocumento = textoAvulso(q.value(2));
        p.sTelefone = textoAvulso(q.value(3));
        p.sCelular = textoAvulso(q.value(4));
        p.sEmail = textoAvulso(q.value(5));
    }
    p.iCodCtr = TOs::VeiculoAvulso(m_p, iCodOs);
    return p;
}

// A customer of that very name with that very document (two empty documents are the same): the
// rule the customers' register and its unique key keep.
bool TEfetivaOrc::pessoaRepetida(const TPessoa& p)
{
    return Sql::Primeiro(m_p.DBAUTO(),
                         QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CLI WHERE CM_RAZ_SOC = ? AND COALESCE(CM_CNPJ_CLI, '') = ?"),
                         {p.sNome, p.sDocumento})
               .toInt() > 0;
}

// A budget never saved is saved first, when the user agrees; o is read again after the save.
bool TEfetivaOrc::salvaAntes(int iCodOs, TOrc& o)
{
    if (!o.bExiste || !o.numero.isNull() || o.bMarcado)
        return true;
    if (!m_p.Mensagens().Pergunta(s("Antes de efetivar esse ORÇAMENTO é necessário salvá-lo. Deseja salvar agora?"), s("Pergunta"))) {
        sCampoFoco = QStringLiteral("EdtPesq");
        return false;
    }
    if (!Salva || !Salva())
        return false;
    o = le(iCodOs);
    return !o.numero.isNull();
}

bool TEfetivaOrc::efetivaAvulso(int iCodOs, TOrc o, bool bPodeAbrirOs)
{
    IMensagens& msg = m_p.Mensagens();
    if (!salvaAntes(iCodOs, o))
        return false;
    // A converted or closed walk-in budget is refused as a customer's is.
    if (!podeConverter(o))
        return false;
    if (GravaPendentes && !GravaPendentes())
        return false;
    // Lines never filled in do not count (the conversion removes them), nor outsourced services.
    const int linhas = contaEfetivaOrc(m_p, QStringLiteral("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = ? AND ") + kPecaPreenchida,
                                       iCodOs) +
                       contaEfetivaOrc(m_p,
                                       QStringLiteral("SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_OS = ? AND CM_TER_CRO = 'N' AND ") +
                                           kServicoPreenchido,
                                       iCodOs);
    if (linhas <= 0) {
        msg.Erro(s("Você não pode efetivar um ORÇAMENTO sem produtos e/ou serviços"), s("Aviso"));
        return false;
    }
    const TPessoa pessoa = lePessoa(iCodOs);
    // Another station may have turned this very budget into its order since it was read, handing
    // the typed vehicle to the new customer: then that is what to tell.
    if ((pessoa.sNome.trimmed().isEmpty() || pessoa.iCodCtr <= 0) && !podeConverter(le(iCodOs)))
        return false;
    if (pessoa.sNome.trimmed().isEmpty()) {
        msg.Informacao(s("Necessário informar o nome do cliente antes de transformar em OS."), s("Aviso"));
        return false;
    }
    if (pessoa.iCodCtr <= 0) {
        msg.Informacao(s("Defina um veículo para o ORÇAMENTO antes de efetivá-lo."), s("Aviso"));
        return false;
    }
    if (!msg.Pergunta(s("Ao efetivar um ORÇAMENTO o cliente informado será cadastrado automaticamente no sistema com seu respectivo "
                        "veículo.\rDeseja realmente efetivar este ORÇAMENTO?"),
                      s("Pergunta")))
        return false;
    // The settings read again only now; a walk-in budget asks no mileage.
    if (!confereConfiguracao(iCodOs, o, false))
        return false;
    QList<int> curtas = linhasCurtas(iCodOs);
    if (!perguntaCurtas(curtas))
        return false;
    if (pessoaRepetida(pessoa)) {
        // The person may be registered because another station has just turned this very budget
        // into its order: then that is what to tell.
        if (podeConverter(le(iCodOs)))
            msg.Informacao(kRepetidoAvulso, s("Aviso"));
        return false;
    }
    const bool bDataAtual =
        msg.Pergunta(s("Deseja utilizar a data e hora atual como DATA e HORA DE ENTRADA da OS?\rObs: Caso escolha: NÃO - a DATA e HORA "
                       "DE ENTRADA da OS serão as mesma data e hora desse ORÇAMENTO."),
                     s("Pergunta"));
    bool bTomado = true;
    try {
        bTomado = grava(iCodOs, bDataAtual, curtas, &pessoa);
    } catch (const TErroBanco& e) {
        iNumOs = 0;
        msg.Erro(e.Mensagem(), s("ERRO"));
        return false;
    }
    if (!bTomado) {
        if (podeConverter(le(iCodOs)))
            msg.Informacao(s("Não foi possível efetivar o ORÇAMENTO, tente novamente."), s("Aviso"));
        return false;
    }
    return concluiu(iCodOs, bPodeAbrirOs);
}

int TEfetivaOrc::cadastraPessoa(int iCodOs, const TPessoa& p)
{
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork::Exige(db, "TEfetivaOrc::cadastraPessoa");
    IMensagens& msg = m_p.Mensagens();
    const QVariantMap valores{{QStringLiteral("NOME"), p.sNome},
                              {QStringLiteral("TEL"), Texto::AjustaTel(p.sTelefone)},
                              {QStringLiteral("CEL"), Texto::AjustaTel(p.sCelular)},
                              {QStringLiteral("MAIL"), p.sEmail},
                              {QStringLiteral("OBS"), s("Cadastrado via efetivação de orçamento")},
                              {QStringLiteral("PES"), p.sPessoa},
                              {QStringLiteral("INDIE"), TCadCli::IndIEPadrao(p.sPessoa)},
                              {QStringLiteral("DOCUMENTO"), p.sDocumento}};
    QString erro;
    QSqlError recusa;
    const int cli = RegrasUnicas::InsereIncrementa(
        m_p, QStringLiteral("TAB_CAD_CLI"), QStringLiteral("CM_COD_CLI"),
        QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_TEL1_CLI, CM_TC1_CLI, CM_MAIL_CLI, CM_OBS, CM_ATI_VO, CM_PES_SOA, "
                       "CM_IND_IE, CM_CNPJ_CLI) VALUES (:CHAVE, :NOME, :TEL, :CEL, :MAIL, :OBS, 'True', :PES, :INDIE, :DOCUMENTO)"),
        valores, &erro, &recusa);
    if (cli <= 0) {
        // Another station registered the same person after the check: the rule's own notice.
        const QString indice = recusa.isValid() ? RegrasUnicas::IndiceRecusado(recusa) : QString();
        if (indice == QLatin1String("UNQ_CAD_CLI_NOM_DOC"))
            msg.Informacao(kRepetidoAvulso, s("Aviso"));
        else if (indice == QLatin1String("UK_NOM_CLI"))
            msg.Informacao(s("Já existe um cliente com esse nome. Altere o nome do cliente antes de efetivar esse ORÇAMENTO."), s("Aviso"));
        else if (indice == QLatin1String("UNQ_CAD_CLI_CNPJ"))
            msg.Informacao(s("Já existe um cliente cadastrado com esse CNPJ/CPF. Altere o CNPJ/CPF antes de efetivar esse ORÇAMENTO."),
                           s("Aviso"));
        else if (erro.isEmpty())
            msg.Informacao(s("Não foi possível cadastrar o cliente. Tente novamente"), s("Informação"));
        else
            throw TErroBanco(erro);
        return 0;
    }
    if (contaEfetivaOrc(m_p, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_REP WHERE CM_COD_CLI = ?"), cli) == 0 &&
        m_p.InsereIncrementa(QStringLiteral("TAB_CAD_REP"), QStringLiteral("CM_COD_REP"),
                             QStringLiteral("INSERT INTO TAB_CAD_REP (CM_COD_REP, CM_NOM_REP, CM_COD_CLI) VALUES (:CHAVE, :NOME, :CLI)"),
                             {{QStringLiteral("NOME"), p.sNome.left(150)}, {QStringLiteral("CLI"), cli}}, &erro) <= 0)
        throw TErroBanco(erro.isEmpty() ? s("Não foi possível cadastrar o representante do cliente.") : erro);
    // The typed vehicle becomes an ordinary vehicle of the new customer.
    ExecutaComando(db, QStringLiteral("UPDATE TAB_CTR_CLI_VEC SET CM_COD_CLI = ?, CM_NUM_ORC = NULL WHERE CM_NUM_ORC = ?"), {cli, iCodOs});
    ExecutaComando(db, QStringLiteral("UPDATE TAB_CAD_OS SET CM_COD_CLI = ?, CM_CTR_VEC = ?, CM_DAT_SAI = NULL WHERE CM_COD_OS = ?"),
                   {cli, p.iCodCtr, iCodOs});
    return cli;
}

// ---- the window's side ------------------------------------------------------------------------

bool EfetivaOrc::AgendaAberturaOs(QWidget* janela, int iCodOs)
{
    IJanelaPrincipal* frm = IJanelaPrincipal::Acima(janela);
    if (!frm)
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((frm = dynamic_cast<IJanelaPrincipal*>(w)))
                break;
    return frm && frm->AgendaAbertura(IJanelaPrincipal::TDocumento::Os, iCodOs);
}

void EfetivaOrc::LigaJanela(TEfetivaOrc& efetiva, TDMPrincipal& principal, QWidget* janela)
{
    efetiva.LiberaClienteBloqueado = [&principal, janela](int iCodCli) { return TFrmCliBloq::Libera(principal, janela, iCodCli); };
    efetiva.AbreOs = [janela](int iCodOs) { return AgendaAberturaOs(janela, iCodOs); };
}

void EfetivaOrc::NaJanela(TDMPrincipal& principal, TFrmOs& janela, const std::function<bool()>& salvaComLinhas,
                          const std::function<void()>& mostra)
{
    TOs& orc = janela.Logica();
    if (!orc.TemOS())
        return;
    const int cod = orc.Codigo();
    TEfetivaOrc efetiva(principal);
    LigaJanela(efetiva, principal, &janela);
    if (salvaComLinhas) {
        efetiva.Salva = salvaComLinhas;
        efetiva.GravaPendentes = salvaComLinhas;
    } else {
        efetiva.Salva = [&orc] { return orc.Salva(); };
        efetiva.GravaPendentes = [&orc] { return !orc.Pendente() || orc.Salva(); };
    }
    const bool ok = efetiva.Efetiva(cod);
    if (ok && efetiva.bAbreOs) {
        janela.accept();
        return;
    }
    if (ok || efetiva.bJaEfetivado)
        orc.UltimaAposExcluir();
    else
        orc.Abre(cod);
    if (mostra)
        mostra();
    if (efetiva.sCampoFoco == QLatin1String("EdtPesq")) {
        janela.PageControl->setCurrentWidget(janela.TabProdutos);
        janela.TabProdutos->EdtPesq->setFocus();
    } else if (efetiva.sCampoFoco == QLatin1String("EdtNumOs")) {
        janela.EdtNumOS->setFocus();
    }
}

// Every budget window's "Transformar em OS" runs this conversion.
#include "orders/FrmNovoSvOrc.h"
static const bool kEfetivaOrcRegistrada = [] {
    TFrmNovoSvOrc::EfetivaPadrao() = [](TFrmNovoSvOrc& j) { EfetivaOrc::NaJanela(j.Principal(), j); };
    return true;
}();
