// Which printer this PC uses: the cash print configuration (TAB_CFG_PC_CAIXA, TAB_CTR_IMP_CAIXA),
// the raw-text printer paths (TAB_CFG_IMP_MTR, TAB_CAD_IMP_MTR) and the Bematech choice of the
// documents outside the cash (TAB_PC_IMP_MP, TAB_CTR_IMP_MP).
//
// The rows a PC makes at its first check are one unit of work. Two stations making the same row
// at once (one PC name, one document of one configuration) meet at the row's unique index: the
// second insert waits for the first station's commit, is refused, and that station reads the row
// the first one stored.
#include "context/DMPrincipal.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "platform/Plataforma.h"
#include "context/RegrasUnicas.h"
#include "core/Utf8.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantMap>

namespace {

// Callers receive this text, not an empty one, when no path is chosen, so testing the path for
// emptiness does not detect that case.
const char* const kNaoSelecionadaImpressoras = "NÃO SELECIONADA";

// The key the statement reads (its first column), -1 when it reads none.
int chaveImpressoras(const QSqlDatabase& db, const QString& sql, const QVariantList& valores)
{
    const QVariant v = Sql::Primeiro(db, sql, valores);
    // A missing row and a NULL both become -1, while a COUNT(*) of 0 stays 0; callers looking for
    // a key therefore test for a positive number.
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

// The row's key, read or made: another station storing the same row first (the unique index
// refusing this insert) hands its row over.
int achaOuCriaImpressoras(TDMPrincipal& p, const QString& sSelect, const QVariantList& chave, const QString& sTabela,
                          const QString& sCampo, const QString& sInsert, const QVariantMap& valores)
{
    // The select takes its ? values from chave by position, while the insert takes its named ones
    // from valores; the two must describe the same row, or the second read below looks for another
    // one.
    int k = chaveImpressoras(p.DBAUTO(), sSelect, chave);
    if (k > 0)
        return k;
    QString erro;
    QSqlError recusa;
    k = RegrasUnicas::InsereIncrementa(p, sTabela, sCampo, sInsert, valores, &erro, &recusa);
    if (k > 0)
        return k;
    // Only a unique index's refusal leads back to the select. Another failure, or a second read
    // that still finds nothing, throws, so the caller never goes on with an unusable key.
    if (!RegrasUnicas::IndiceRecusado(recusa).isEmpty()) {
        k = chaveImpressoras(p.DBAUTO(), sSelect, chave);
        if (k > 0)
            return k;
    }
    throw TErroBanco(erro.isEmpty() ? s("Não foi possível salvar o registro. Tente novamente.") : erro);
}

// The window key under which a cash document's roll-printer path is kept.
QString janelaImpressoras(const QString& sDocumento)
{
    static const QHash<QString, QString> chaves{
        {s("COMPROVANTE"), s("CAIXA>COMPROVANTE")},
        {s("ABERTURA DE CAIXA"), s("CAIXA>ABERTURA DE CAIXA")},
        {s("FECHAMENTO DE CAIXA"), s("CAIXA>FECHAMENTO DE CAIXA")},
        {s("SUPRIMENTO DE CAIXA"), s("CAIXA>SUPRIMENTO")},
        {s("SANGRIA DE CAIXA"), s("CAIXA>SANGRIA")},
        {s("VALE COMPRA"), s("CAIXA>VALE COMPRA")},
        {s("FATURA"), s("CAIXA>FATURA")},
        {s("ENVIO PARA CARTEIRA"), s("CAIXA>ENVIO PARA CARTEIRA")},
        {s("ITENS DA FATURA"), s("CAIXA>ITENS DA FATURA")},
        {s("TRANSAÇÕES TEF"), s("CAIXA>TEF")},
        {s("RESUMO DO DIA"), s("CAIXA>RESUMO DO DIA")},
        {s("RECIBO"), s("CAIXA>RECIBO")},
    };
    // The match is exact. "TRANSAÇÕES TEF" gives "CAIXA>TEF" from the table, while an unlisted
    // "PEDIDO" gives "CAIXA>PEDIDO".
    return chaves.value(sDocumento, s("CAIXA>") + sDocumento);
}

// The print kind of a roll model's paths; empty for the other models.
QString tipoBobinaImpressoras(const QString& sModelo)
{
    // DevolveCaminhoMatricial compares these texts with CM_IMP_SAO, so a change of spelling here
    // would stop the stored paths from being found.
    if (sModelo == QLatin1String("BOB56"))
        return s("BOBINA - 56MM");
    if (sModelo == QLatin1String("BOB75"))
        return s("BOBINA - 75MM");
    if (sModelo == QLatin1String("BOB80"))
        return s("BOBINA - 80MM");
    if (sModelo == QLatin1String("BOB89"))
        return s("BOBINA - 89MM");
    return {};
}

} // namespace

QString TDMPrincipal::NomePCImpCaixa() const
{
    // A filled sNomePC is used as it stands; only the computer name is put in capitals and
    // cleaned.
    const QString nome = sNomePC.trimmed().isEmpty() ? LimpaString(Plataforma::NomeDoComputador().toUpper()) : sNomePC;
    // The cut happens before both search and insert: a name of 120 characters is stored and looked
    // up by the same first 100.
    return nome.left(100);
}

int TDMPrincipal::CodCfgPadraoCaixa()
{
    return chaveImpressoras(DBAUTO(), s("SELECT CM_COD_CFG_PC_CAIXA FROM TAB_CFG_PC_CAIXA WHERE CM_NOM_PC = 'PADRÃO'"), {});
}

// Returns the configuration to print with, which need not be the PC's own. If the PC's row is 12
// and marked 'S', and PADRÃO is 3, iCodPC receives 12, bUsaPadrao true, and the result is 3.
// Either pointer may be null.
int TDMPrincipal::VerificaConfigCaixaPC(int* iCodPC, bool* bUsaPadrao)
{
    const QString pc = NomePCImpCaixa();
    const QString sel = s("SELECT CM_COD_CFG_PC_CAIXA FROM TAB_CFG_PC_CAIXA WHERE CM_NOM_PC = ?");
    const int k = achaOuCriaImpressoras(
        *this, sel, {pc}, s("TAB_CFG_PC_CAIXA"), s("CM_COD_CFG_PC_CAIXA"),
        s("INSERT INTO TAB_CFG_PC_CAIXA (CM_COD_CFG_PC_CAIXA, CM_NOM_PC, CM_USA_PDR, CM_IMP_NFCE) "
          "VALUES (:CHAVE, :PC, 'S', 'PERG')"),
        {{s("PC"), pc}});
    // The flag is read from the table even after an insert, because the row may be an older one or
    // one another station stored. Only 'S' means the default; NULL or blank selects the PC's own
    // row.
    const bool padrao =
        Sql::Primeiro(DBAUTO(), s("SELECT CM_USA_PDR FROM TAB_CFG_PC_CAIXA WHERE CM_COD_CFG_PC_CAIXA = ?"), {k})
            .toString()
            .trimmed() == QLatin1String("S");
    // Both outputs are filled before the search for PADRÃO, so they hold their values even when
    // that search ends in the exception.
    if (iCodPC)
        *iCodPC = k;
    if (bUsaPadrao)
        *bUsaPadrao = padrao;
    if (!padrao)
        return k;
    const int pdr = CodCfgPadraoCaixa();
    if (pdr <= 0)
        throw TErroBanco(s("A configuração PADRÃO de impressão do caixa não foi encontrada."));
    return pdr;
}

void TDMPrincipal::VerificaImpressoesCaixa(int iCodCfg)
{
    QSqlDatabase db = DBAUTO();
    // The counts spare the search for gaps on the usual call: 10 rows for 12 print types go on, 12
    // for 12 return here.
    const int linhas = chaveImpressoras(db, s("SELECT COUNT(*) FROM TAB_CTR_IMP_CAIXA WHERE CM_COD_CFG_CAIXA = ?"), {iCodCfg});
    const int tipos = chaveImpressoras(db, s("SELECT COUNT(*) FROM TAB_IMP_CAIXA"), {});
    if (linhas >= tipos)
        return;
    // The missing types are collected first, so the reading query is gone before the inserts into
    // the table it examines begin.
    QList<int> faltam;
    {
        QSqlQuery q = Sql::Consulta(db,
                                    s("SELECT i.CM_COD_IMP_CAIXA FROM TAB_IMP_CAIXA i WHERE NOT EXISTS (SELECT 1 FROM "
                                      "TAB_CTR_IMP_CAIXA c WHERE c.CM_COD_CFG_CAIXA = ? AND c.CM_COD_IMP_CAIXA = "
                                      "i.CM_COD_IMP_CAIXA) ORDER BY i.CM_COD_IMP_CAIXA"),
                                    {iCodCfg});
        while (q.next())
            faltam << q.value(0).toInt();
    }
    // A new row starts with the model 'TINTA', which is no roll model, so SelecionaCtrImpCaixa
    // looks up no path for it until another model is chosen.
    for (const int tipo : faltam)
        achaOuCriaImpressoras(
            *this, s("SELECT CM_COD_CTR_IMP_CAIXA FROM TAB_CTR_IMP_CAIXA WHERE CM_COD_CFG_CAIXA = ? AND CM_COD_IMP_CAIXA = ?"),
            {iCodCfg, tipo}, s("TAB_CTR_IMP_CAIXA"), s("CM_COD_CTR_IMP_CAIXA"),
            s("INSERT INTO TAB_CTR_IMP_CAIXA (CM_COD_CTR_IMP_CAIXA, CM_COD_CFG_CAIXA, CM_COD_IMP_CAIXA, CM_MOD_ELO_IMP, "
              "CM_COD_CFG_EXT, CM_QTD_COPIAS, CM_OPCAO) VALUES (:CHAVE, :CFG, :IMP, 'TINTA', -1, 1, 'PERG')"),
            {{s("CFG"), iCodCfg}, {s("IMP"), tipo}});
}

void TDMPrincipal::VerificaConfigImpCaixa()
{
    TUnitOfWork u(DBAUTO());
    // The inner call runs first and its result decides whose rows are completed: for a PC that
    // uses the default, those of PADRÃO and not its own. An exception from either step skips
    // Confirma.
    VerificaImpressoesCaixa(VerificaConfigCaixaPC());
    u.Confirma();
}

void TDMPrincipal::SelecionaCtrImpCaixa(const QString& sImpressao, int& iCopias, QString& sCaminho, int& iCfgExt,
                                        QString& sOpcaoImp, QString& sModelo)
{
    // The outputs are reset in case no row is found, and zero copies then tells the caller so.
    // sCaminho is not reset: it keeps the caller's text unless a roll model is found below.
    iCopias = 0;
    iCfgExt = -1;
    sOpcaoImp.clear();
    sModelo.clear();
    QSqlDatabase db = DBAUTO();
    // A PC that has no row yet prints as its first check will make it print: with "PADRÃO".
    QSqlQuery pc = Sql::Consulta(db, s("SELECT CM_COD_CFG_PC_CAIXA, CM_USA_PDR FROM TAB_CFG_PC_CAIXA WHERE CM_NOM_PC = ?"),
                                 {NomePCImpCaixa()});
    int cfg = -1;
    if (pc.next() && pc.value(1).toString().trimmed() != QLatin1String("S"))
        cfg = pc.value(0).toInt();
    pc.finish();
    // Reached with -1 both for a PC without a row and for one marked 'S'. If PADRÃO is missing
    // too, the search goes on with -1 instead of throwing as VerificaConfigCaixaPC does.
    if (cfg <= 0)
        cfg = CodCfgPadraoCaixa();
    QSqlQuery q = Sql::Consulta(db,
                                s("SELECT c.CM_QTD_COPIAS, c.CM_MOD_ELO_IMP, c.CM_OPCAO, c.CM_COD_CFG_EXT FROM TAB_CTR_IMP_CAIXA c "
                                  "JOIN TAB_IMP_CAIXA i ON i.CM_COD_IMP_CAIXA = c.CM_COD_IMP_CAIXA "
                                  "WHERE c.CM_COD_CFG_CAIXA = ? AND i.CM_DES_CRI = ?"),
                                {cfg, sImpressao});
    if (!q.next())
        return;
    iCopias = q.value(0).toInt();
    sModelo = q.value(1).toString().trimmed();
    sOpcaoImp = q.value(2).toString().trimmed();
    // toInt would turn a NULL into 0, which could pass for a key; -1 keeps it apart.
    iCfgExt = q.value(3).isNull() ? -1 : q.value(3).toInt();
    q.finish();
    const QString tipo = tipoBobinaImpressoras(sModelo);
    // With "BOB80", "SANGRIA DE CAIXA" is looked up as window "CAIXA>SANGRIA" and print "BOBINA -
    // 80MM". This call can also write, since it may store sCaminhoAtual in the shared row.
    if (!tipo.isEmpty())
        sCaminho = DevolveCaminhoMatricial(janelaImpressoras(sImpressao), tipo);
}

QString TDMPrincipal::DevolveCaminhoMatricial(const QString& sJanela, const QString& sImpressao)
{
    QSqlDatabase db = DBAUTO();
    // These rows are kept by the unchanged computer name; a PC named like the shared row keeps
    // its own under "TODOS1".
    QString pc = Plataforma::NomeDoComputador();
    if (pc == QLatin1String("TODOS"))
        pc = s("TODOS1");
    const QString sql = s("SELECT m.CM_COD_IMP_MTR, m.CM_CMH_IMP, c.CM_USA_PDR FROM TAB_CAD_IMP_MTR m "
                          "JOIN TAB_CFG_IMP_MTR c ON c.CM_COD_CFG_IMP_MTR = m.CM_COD_CFG_IMP_MTR "
                          "WHERE c.CM_NOM_PC = ? AND m.CM_JAN_ELA = ? AND m.CM_IMP_SAO = ?");
    {
        QSqlQuery q = Sql::Consulta(db, sql, {pc, sJanela, sImpressao});
        if (q.next()) {
            const QString caminho = q.value(1).toString().trimmed();
            // The PC's path counts only when filled and its configuration is not marked 'S'. Rows
            // made by VerificaCfgImpMatricial start as 'S' and blank, so they lead to the shared
            // path until both are changed.
            if (!caminho.isEmpty() && q.value(2).toString().trimmed() != QLatin1String("S"))
                return caminho;
        }
    }
    int todos = -1;
    {
        QSqlQuery q = Sql::Consulta(db, sql, {s("TODOS"), sJanela, sImpressao});
        // Without a shared row there is nowhere to store a choice, so sCaminhoAtual is not even
        // consulted.
        if (!q.next())
            return s(kNaoSelecionadaImpressoras);
        const QString caminho = q.value(1).toString().trimmed();
        if (!caminho.isEmpty())
            return caminho;
        // The key is kept past the query's block so that the update can address this very row.
        todos = q.value(0).toInt();
    }
    const QString escolhido = sCaminhoAtual.trimmed();
    if (escolhido.isEmpty())
        return s(kNaoSelecionadaImpressoras);
    // Stored only while still blank: a station that stored another path first keeps it.
    TUnitOfWork u(db);
    const int n = ExecutaComando(db,
                                 s("UPDATE TAB_CAD_IMP_MTR SET CM_CMH_IMP = ? WHERE CM_COD_IMP_MTR = ? AND "
                                   "(CM_CMH_IMP IS NULL OR TRIM(CM_CMH_IMP) = '')"),
                                 {escolhido.left(255), todos});
    u.Confirma();
    // One changed row means this choice was stored; the same cut to 255 characters is returned, so
    // this answer agrees with what later calls read.
    if (n > 0)
        return escolhido.left(255);
    // No row changed: the path another station stored in the meantime is returned in place of this
    // station's choice.
    const QString guardado =
        Sql::Primeiro(db, s("SELECT CM_CMH_IMP FROM TAB_CAD_IMP_MTR WHERE CM_COD_IMP_MTR = ?"), {todos}).toString().trimmed();
    return guardado.isEmpty() ? s(kNaoSelecionadaImpressoras) : guardado;
}

// Returns the key of the row joining this PC and this document, making the PC's row first because
// the joining row needs its key. Both are confirmed together.
int TDMPrincipal::DevolveCtrImpMp(const QString& sImpressao)
{
    TUnitOfWork u(DBAUTO());
    const QString nome = NomePCImpCaixa();
    const int pc = achaOuCriaImpressoras(*this, s("SELECT CM_COD_PC_IMP_MP FROM TAB_PC_IMP_MP WHERE CM_NOME_PC = ?"), {nome},
                                         s("TAB_PC_IMP_MP"), s("CM_COD_PC_IMP_MP"),
                                         s("INSERT INTO TAB_PC_IMP_MP (CM_COD_PC_IMP_MP, CM_NOME_PC) VALUES (:CHAVE, :PC)"),
                                         {{s("PC"), nome}});
    int tipo = chaveImpressoras(DBAUTO(), s("SELECT FIRST 1 CM_COD_IMP_MP FROM TAB_IMP_MP WHERE CM_DES_CRI = ? "
                                            "ORDER BY CM_COD_IMP_MP"),
                                {sImpressao});
    // An unknown document is filed under type 0, so two unknown descriptions on one PC get the
    // same row and share its printer choice.
    if (tipo < 0)
        tipo = 0;
    const int k = achaOuCriaImpressoras(
        *this, s("SELECT CM_COD_CTR_IMP_MP FROM TAB_CTR_IMP_MP WHERE CM_COD_PC_IMP_MP = ? AND CM_COD_IMP_MP = ?"), {pc, tipo},
        s("TAB_CTR_IMP_MP"), s("CM_COD_CTR_IMP_MP"),
        s("INSERT INTO TAB_CTR_IMP_MP (CM_COD_CTR_IMP_MP, CM_COD_CFG_IMP_MP, CM_COD_IMP_MP, CM_COD_PC_IMP_MP) "
          "VALUES (:CHAVE, -1, :IMP, :PC)"),
        {{s("IMP"), tipo}, {s("PC"), pc}});
    u.Confirma();
    return k;
}

int TDMPrincipal::VerificaCfgImpMatricial(const QString& sNome)
{
    QSqlDatabase db = DBAUTO();
    TUnitOfWork u(db);
    const int cfg = achaOuCriaImpressoras(
        *this, s("SELECT CM_COD_CFG_IMP_MTR FROM TAB_CFG_IMP_MTR WHERE CM_NOM_PC = ?"), {sNome}, s("TAB_CFG_IMP_MTR"),
        s("CM_COD_CFG_IMP_MTR"),
        s("INSERT INTO TAB_CFG_IMP_MTR (CM_COD_CFG_IMP_MTR, CM_NOM_PC, CM_USA_PDR) VALUES (:CHAVE, :PC, 'S')"),
        {{s("PC"), sNome.left(100)}});
    const int linhas = chaveImpressoras(db, s("SELECT COUNT(*) FROM TAB_CAD_IMP_MTR WHERE CM_COD_CFG_IMP_MTR = ?"), {cfg});
    const int pares = chaveImpressoras(db, s("SELECT COUNT(*) FROM TAB_CAD_IMP_SAO"), {});
    // Unlike the cash check, a surplus of rows also enters here, but the search below yields only
    // pairs without a row; extra rows stay untouched.
    if (linhas != pares) {
        struct TPar {
            int iCod;
            QString sJanela, sImpressao;
        };
        QList<TPar> faltam;
        {
            QSqlQuery q = Sql::Consulta(db,
                                        s("SELECT s.CM_COD_IMP_SAO, s.CM_JAN_ELA, s.CM_IMP_SAO FROM TAB_CAD_IMP_SAO s WHERE NOT "
                                          "EXISTS (SELECT 1 FROM TAB_CAD_IMP_MTR m WHERE m.CM_COD_CFG_IMP_MTR = ? AND "
                                          "m.CM_COD_IMP_SAO = s.CM_COD_IMP_SAO) ORDER BY s.CM_COD_IMP_SAO"),
                                        {cfg});
            while (q.next())
                faltam.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
        }
        // Window and print are copied into each row because DevolveCaminhoMatricial matches those
        // copies and does not read TAB_CAD_IMP_SAO. The path is left out of the insert, to be
        // filled later.
        for (const TPar& par : faltam)
            achaOuCriaImpressoras(
                *this, s("SELECT CM_COD_IMP_MTR FROM TAB_CAD_IMP_MTR WHERE CM_COD_CFG_IMP_MTR = ? AND CM_COD_IMP_SAO = ?"),
                {cfg, par.iCod}, s("TAB_CAD_IMP_MTR"), s("CM_COD_IMP_MTR"),
                s("INSERT INTO TAB_CAD_IMP_MTR (CM_COD_IMP_MTR, CM_COD_CFG_IMP_MTR, CM_COD_IMP_SAO, CM_JAN_ELA, CM_IMP_SAO) "
                  "VALUES (:CHAVE, :CFG, :SAO, :JAN, :IMP)"),
                {{s("CFG"), cfg}, {s("SAO"), par.iCod}, {s("JAN"), par.sJanela}, {s("IMP"), par.sImpressao}});
    }
    // Reached only when the configuration and its missing rows were all found or stored; an
    // exception in the loop leaves before it.
    u.Confirma();
    return cfg;
}
