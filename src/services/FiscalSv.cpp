/*
 * Turns the "own tax rows" and bulk commands of one service into guarded steps. The service is the
 * one TCadSv holds, and its state, code and fields are read afresh at each call. The only SQL
 * write is the DELETE in Exclui; the bulk methods pass their guards, ask their questions and fill
 * `job` for the caller to run, after which Concluido reloads the service. Where guards are
 * chained, the one that may save comes last, so a refusal by the others leaves pending edits as
 * they are.
 */
#include "services/FiscalSv.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "services/CadSv.h"
#include "services/PisCofinsSV.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// The names the four taxes take in the messages.
QString nomeFiscalSv(TImpostoSV imposto)
{
    // No default label, so a compiler can warn when a tax joins the enum without a name here. The
    // empty return serves only a value outside the enum.
    switch (imposto) {
    case TImpostoSV::PIS:
        return QStringLiteral("PIS");
    case TImpostoSV::PISST:
        return QStringLiteral("PIS-ST");
    case TImpostoSV::COFINS:
        return QStringLiteral("COFINS");
    case TImpostoSV::COFINSST:
        return QStringLiteral("COFINS-ST");
    }
    return {};
}

// The data-repair jobs, marking and unmarking, in the order of the taxes.
const char* const kMarcaFiscalSv[] = {"bPISPadraoSV", "bPISSTPadraoSV", "bCOFINSPadraoSV", "bCOFINSSTPadraoSV"};
// Both arrays are indexed by the enum's integer value and must keep its order: COFINS is 2, so it
// picks bCOFINSPadraoSV above and bDesmarcaCOFINSPadraoSV here.
const char* const kDesmarcaFiscalSv[] = {"bDesmarcaPISPadraoSV", "bDesmarcaPISSTPadraoSV", "bDesmarcaCOFINSPadraoSV",
                                        "bDesmarcaCOFINSSTPadraoSV"};

const QString kSemServicoFiscalSv = s("Cadastre um serviço antes de utilizar essa função.");
// Tail of the questions in ISSQN and TributosAproximados. The text before it ends in a line break
// there, so it starts a line of its own.
const QString kDemoraFiscalSv = s("Essa função poderá demorar alguns minutos. Deseja continuar?");

} // namespace

// Both objects are held by reference and must outlive this one.
TFiscalSv::TFiscalSv(TDMPrincipal& principal, TCadSv& servico) : m_p(principal), m_sv(servico) {}

// MarcaPadrao writes and AntesDeDefinir tests the flag through this one mapping, so both keep to
// the same column.
QString TFiscalSv::ColunaPadrao(TImpostoSV imposto)
{
    switch (imposto) {
    case TImpostoSV::PIS:
        return QStringLiteral("CM_PIS_PDR");
    case TImpostoSV::PISST:
        return QStringLiteral("CM_PIS_ST_PDR");
    case TImpostoSV::COFINS:
        return QStringLiteral("CM_COFINS_PDR");
    case TImpostoSV::COFINSST:
        return QStringLiteral("CM_COFINS_ST_PDR");
    }
    return {};
}

// The first four entries of MembrosPisCofinsSV are taken in enum order: PISST is 1 and reads entry
// 1.
const TDefPisCofins& TFiscalSv::DialogoPadrao(TImpostoSV imposto)
{
    return MembrosPisCofinsSV().at(static_cast<int>(imposto));
}

// The service's own definitions come after the four standard ones, hence the offset: COFINS is 2
// and reads entry 6. A fifth tax in the enum would have to move this offset too.
const TDefPisCofins& TFiscalSv::DialogoServico(TImpostoSV imposto)
{
    return MembrosPisCofinsSV().at(4 + static_cast<int>(imposto));
}

TResumoPisCofinsSV TFiscalSv::Resumo(TImpostoSV imposto) const
{
    TResumoPisCofinsSV r;
    // A service still being inserted counts as code 0, so no query runs and the summary comes back
    // with bExiste false, just as for a stored service without a row.
    const int cod = m_sv.Estado() == TCadSv::TEstado::Inserindo ? 0 : m_sv.Codigo();
    if (cod <= 0)
        return r;
    const TDefPisCofins& def = DialogoServico(imposto);
    QSqlQuery q(m_p.DBAUTO());
    // Table and columns are the member's own names.
    q.prepare(QStringLiteral("SELECT FIRST 1 CM_COD_SITU, CM_TIP_CALC, %1, %2 FROM %3 WHERE CM_COD_SV = :COD ORDER BY %4")
                  .arg(def.ColunaPercentual(), def.ColunaReais(), def.Tabela(), def.Chave()));
    // Identifiers cannot be bound in SQL, so they go in by arg() and only the code is a parameter.
    // Ordering by the key makes FIRST 1 the lowest key, the same row that Exclui picks.
    q.bindValue(QStringLiteral(":COD"), cod);
    Executa(q);
    if (!q.next())
        return r;
    r.bExiste = true;
    r.sSituacao = q.value(0).toString().trimmed();
    // Only "PR" reads the percentage, result column 2. Any other content, null included, is taken
    // as an amount and reads column 3.
    const bool percentual = q.value(1).toString().trimmed() == QLatin1String("PR");
    r.sTipo = percentual ? QStringLiteral("Percentual") : QStringLiteral("Valor");
    const QVariant taxa = q.value(percentual ? 2 : 3);
    // A null rate is shown as zero rather than left blank, so an existing row has a rate text.
    r.sAliquota = Texto::FormatFloat(QStringLiteral("#0.00"), taxa.isNull() ? 0.0 : taxa.toDouble());
    return r;
}

QList<TItemLcSv> TFiscalSv::ListaServicos() const
{
    QList<TItemLcSv> r;
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    Executa(q, QStringLiteral("SELECT CM_COD_LC_SV, CM_DES_SV FROM TAB_LC_SV ORDER BY CM_COD_LC_SV"));
    while (q.next())
        r.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    return r;
}

// ---- guards ------------------------------------------------------------------------------------

bool TFiscalSv::semServico(const QString& sAviso)
{
    // Only a stored service counts: a new one has no key for its rows yet.
    if (m_sv.Estado() != TCadSv::TEstado::Inserindo && m_sv.Codigo() > 0)
        return false;
    m_p.Mensagens().Aviso(sAviso, QStringLiteral("AVISO"));
    return true;
}

// Used by the methods that have no notice of their own; Marca calls the other overload because its
// wording varies.
bool TFiscalSv::semServico()
{
    return semServico(kSemServicoFiscalSv);
}

// As with semServico, true means stop and the notice has already been shown. salvaAntes answers
// the other way round, true to go on, which is why callers negate only that one.
bool TFiscalSv::inativo()
{
    if (!m_sv.Inativo())
        return false;
    m_p.Mensagens().Aviso(s("Esse serviço está INATIVO. Para utilizar essa função você deve ativar esse serviço "
                            "desmarcando a opção SERVIÇO INATIVO."),
                          kAviso);
    return true;
}

// With nothing pending it passes at once. The PedeSalvar hook, when set, replaces the register's
// own question instead of adding to it, and its answer decides whether the caller goes on.
bool TFiscalSv::salvaAntes()
{
    if (!m_sv.Pendente())
        return true;
    return PedeSalvar ? PedeSalvar() : m_sv.PedeSalvar();
}

// Without an Informe hook this answers false, the same as a cancelled box, so the actions that
// need typed input stop there.
bool TFiscalSv::informe(const QString& sTitulo, const QString& sPrompt, QString& sTexto)
{
    return Informe && Informe(sTitulo, sPrompt, sTexto);
}

// ---- the service's own rows --------------------------------------------------------------------

bool TFiscalSv::MarcaPadrao(TImpostoSV imposto, bool bMarcado)
{
    // The test is the register's own TemServico and not semServico, which turns away a service
    // still being inserted.
    if (!m_sv.TemServico()) {
        m_p.Mensagens().Aviso(kSemServicoFiscalSv, QStringLiteral("AVISO"));
        return false;
    }
    return m_sv.DefineCampo(ColunaPadrao(imposto), bMarcado ? QStringLiteral("S") : QStringLiteral("N"));
}

// Unlike AntesDeDefinir, this demands neither a stored nor an active service; only pending edits
// have to be settled.
bool TFiscalSv::AntesDoPadrao()
{
    return salvaAntes();
}

bool TFiscalSv::AntesDeDefinir(TImpostoSV imposto)
{
    if (semServico() || inativo())
        return false;
    // The notice does not stop the action: the service's own definition may be edited while the
    // standard flag is "S", and control goes on to the save guard.
    if (m_sv.Texto(ColunaPadrao(imposto)).trimmed() == QLatin1String("S")) {
        // The PIS-ST notice speaks of the PIS definitions, the COFINS-ST one of the COFINS ones.
        const bool cofins = imposto == TImpostoSV::COFINS || imposto == TImpostoSV::COFINSST;
        m_p.Mensagens().Aviso(s("Esse serviço está marcado para utilizar o %1 padrão, portanto, as definições de %2 "
                                "específicas não serão utilizadas na NF-e.")
                                  .arg(nomeFiscalSv(imposto), cofins ? QStringLiteral("COFINS") : QStringLiteral("PIS")),
                              kAviso);
    }
    return salvaAntes();
}

// Removes one row per call, the lowest key, which is the one Resumo shows. With keys 7 and 9
// stored, 7 goes and the summary then shows 9.
bool TFiscalSv::Exclui(TImpostoSV imposto)
{
    if (semServico() || inativo() || !salvaAntes())
        return false;
    const TDefPisCofins& def = DialogoServico(imposto);
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE CM_COD_SV = :COD ORDER BY %1").arg(def.Chave(), def.Tabela()));
    q.bindValue(QStringLiteral(":COD"), m_sv.Codigo());
    Executa(q);
    if (!q.next()) {
        m_p.Mensagens().Aviso(s("Nenhuma definição para ser excluída."), kAviso);
        return false;
    }
    // The key is taken before the question and the DELETE goes by it, so the row removed is the
    // one found here, even if the table changes while the question is open.
    const int chave = q.value(0).toInt();
    if (!m_p.Mensagens().Pergunta(s("Deseja excluir essa definição?"), kPergunta))
        return false;
    // Opened only after the answer, so the unit of work does not span the wait for the user.
    TUnitOfWork uow(m_p.DBAUTO());
    QSqlQuery d(m_p.DBAUTO());
    d.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = :CHAVE").arg(def.Tabela(), def.Chave()));
    d.bindValue(QStringLiteral(":CHAVE"), chave);
    Executa(d);
    uow.Confirma();
    m_p.Mensagens().Aviso(s("A definição foi excluída."), kAviso);
    return true;
}

// ---- bulk actions ------------------------------------------------------------------------------

bool TFiscalSv::Marca(TImpostoSV imposto, bool bDesmarca, Janelas::Propriedades& job)
{
    // Emptied before the first guard, so a false answer leaves no earlier job for the caller to
    // run. An inactive service does not stop this action, as it does ISSQN.
    job.clear();
    // The PIS button's own notice spells "Serviço".
    if (semServico(!bDesmarca && imposto == TImpostoSV::PIS ? s("Cadastre um Serviço antes de utilizar essa função.")
                                                             : kSemServicoFiscalSv))
        return false;
    // The service is read again after the job: what is typed in it is saved first, not lost.
    if (!salvaAntes())
        return false;
    const QString nome = nomeFiscalSv(imposto);
    // The marking text holds %1 twice; a single arg() call fills both places.
    const QString pergunta =
        bDesmarca ? s("Essa função irá DESMARCAR o campo: usar %1 padrão - de todos os serviços.\nEssa função pode demorar "
                      "alguns minutos. Deseja continuar?")
                        .arg(nome)
                  : s("Essa função irá MARCAR o campo: usar %1 padrão - de todos os serviços que não possuem %1 específico. "
                      "Essa função pode demorar alguns minutos. Deseja continuar?")
                        .arg(nome);
    if (!m_p.Mensagens().Pergunta(pergunta, kPergunta))
        return false;
    const int i = static_cast<int>(imposto);
    // One property set to true is the whole job. Marking PISST, index 1, gives bPISSTPadraoSV.
    job.append({bDesmarca ? kDesmarcaFiscalSv[i] : kMarcaFiscalSv[i], true});
    return true;
}

// The service shown is the template whose ISSQN values go to the others, so it must be stored,
// active and settled before it is read.
bool TFiscalSv::ISSQN(Janelas::Propriedades& job)
{
    job.clear();
    if (semServico() || inativo() || !salvaAntes())
        return false;
    // Read after salvaAntes, since settling the pending edits may change these fields.
    const QString tributacao = m_sv.Texto(QStringLiteral("CM_SOT_TRIB_ISSQN")).trimmed();
    const QString lista = m_sv.Texto(QStringLiteral("CM_COD_LST_SV")).trimmed();
    const QVariant aliquota = m_sv.Valor(QStringLiteral("CM_VAL_ALQ"));
    if (tributacao.isEmpty()) {
        m_p.Mensagens().Informacao(s("Tributação deve estar preenchida."), kInformacao);
        return false;
    }
    if (lista.isEmpty()) {
        m_p.Mensagens().Informacao(s("Lista de serviço deve ser informada."), kInformacao);
        return false;
    }
    // The negated comparison also refuses a NaN, which a test for "<= 0" would let through.
    if (aliquota.isNull() || !(aliquota.toDouble() > 0)) {
        m_p.Mensagens().Informacao(s("Alíquota deve ser maior que zero."), kInformacao);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Essa função definirá o ISSQN de todos os serviços com os valores informados nesse "
                                    "serviço.\n")
                                      + kDemoraFiscalSv,
                                  kPergunta))
        return false;
    // This answer is a parameter, not a way out: "no" still returns a job, with bSobrePor false.
    // TributosAproximados treats its own question the same way.
    const bool sobrepor = m_p.Mensagens().Pergunta(s("Substituir informações?"), kPergunta);
    // Exigibility and incentive not set go as 0, which no service stores.
    job = {{"bISSQN", true},
           {"sTribSv", tributacao},
           {"sCodSv", lista},
           {"dAlqSV", aliquota.toDouble()},
           {"iIndISS", m_sv.Valor(QStringLiteral("CM_IND_ISS_SV")).toInt()},
           {"iIncent", m_sv.Valor(QStringLiteral("CM_IND_INCENT_SV")).toInt()},
           {"sCodNFE", m_sv.Texto(QStringLiteral("CM_COD_SV_NFE"))},
           {"sNumProc", m_sv.Texto(QStringLiteral("CM_NUM_PROC_SV"))},
           {"bSobrePor", sobrepor}};
    return true;
}

// The service shown supplies no values here, yet it must pass the same three guards; percentage
// and source come from the input boxes.
bool TFiscalSv::TributosAproximados(Janelas::Propriedades& job)
{
    job.clear();
    if (semServico() || inativo() || !salvaAntes())
        return false;
    if (!m_p.Mensagens().Pergunta(s("Essa função definirá a PORCENTAGEM APROXIMADA DE TRIBUTOS e a FONTE de todos "
                                    "serviços que NÃO estiverem com esses valores informados.\n")
                                      + kDemoraFiscalSv,
                                  kPergunta))
        return false;
    const bool sobrepor = m_p.Mensagens().Pergunta(s("Substituir informações?"), kPergunta);
    QString porc;
    // A cancelled box and a blank text end alike, with the notice. CFOPPadrao, in contrast, leaves
    // silently on a cancel.
    if (!informe(QStringLiteral("Informe"), QStringLiteral("Informe a Porcentagem"), porc) || porc.trimmed().isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum valor informado."), kAviso);
        return false;
    }
    bool ok = false;
    const double d = Texto::StrToFloat(porc.trimmed(), &ok);
    if (!ok) {
        m_p.Mensagens().Aviso(s("Valor informado está incorreto."), kAviso);
        return false;
    }
    // Zero is accepted and goes into the job as dPorc 0, while -0.5 is refused.
    if (d < 0) {
        m_p.Mensagens().Aviso(s("Valor informado não pode ser menor que zero."), kAviso);
        return false;
    }
    QString fonte;
    if (!informe(QStringLiteral("Informe"), QStringLiteral("Informe a FONTE"), fonte) || fonte.trimmed().isEmpty()) {
        m_p.Mensagens().Aviso(s("A fonte deve ser informada."), kAviso);
        return false;
    }
    // The source is stored trimmed and in capitals: " tabela " becomes "TABELA".
    job = {{"bTribSV", true}, {"dPorc", d}, {"sFonte", fonte.trimmed().toUpper()}, {"bSobrePor", sobrepor}};
    return true;
}

bool TFiscalSv::CFOPPadrao(Janelas::Propriedades& job)
{
    job.clear();
    if (semServico())
        return false;
    // Pending edits are refused outright, with no offer to save them as salvaAntes would make.
    if (m_sv.Pendente()) {
        m_p.Mensagens().Aviso(s("Salve ou cancele as alterações no cadastro de serviços antes de utilizar essa função."),
                              kAviso);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Essa função irá criar um CFOP padrão para todos os serviços que ainda NÃO possuem um "
                                    "CFOP padrão. Essa função pode demorar alguns minutos. Deseja continuar?"),
                                  kPergunta))
        return false;
    QString cfop;
    if (!informe(QStringLiteral("Informe o CFOP"), QStringLiteral("Informe o CFOP"), cfop))
        return false;
    cfop = cfop.trimmed();
    // The length is tested before the digits so each mistake gets its own message: "510" is told
    // about the 4 characters, "51A2" about the numbers.
    if (cfop.size() != 4) {
        m_p.Mensagens().Aviso(s("O CFOP deve conter 4 caracteres."), kAviso);
        return false;
    }
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{4}$"));
    if (!digitos.match(cfop).hasMatch()) {
        m_p.Mensagens().Aviso(s("O CFOP deve conter apenas números."), kAviso);
        return false;
    }
    // Starting text of the box; accepted untouched, it becomes the description.
    QString descricao = s("PADRÃO");
    if (!informe(s("Informe a Descrição do CFOP"), s("Informe a Descrição do CFOP"), descricao))
        return false;
    if (descricao.trimmed().isEmpty()) {
        m_p.Mensagens().Aviso(s("A descrição do CFOP deve ser informada."), kAviso);
        return false;
    }
    job = {{"bCFOPPadraoSV", true}, {"sCFOP", cfop}, {"sDescr", descricao.trimmed().toUpper()}};
    return true;
}

// The service is reopened even when bFeito is false, so the register shows what is stored now;
// bFeito governs only the closing message. Without a code there is nothing to reopen.
void TFiscalSv::Concluido(bool bFeito)
{
    if (m_sv.Codigo() > 0)
        m_sv.Abre(m_sv.Codigo());
    if (bFeito)
        m_p.Mensagens().Informacao(s("Processo concluído."), kInformacao);
}
