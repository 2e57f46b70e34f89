#include "fiscal/nfe/preparacao/ListasNFe.h"

#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"

#include <QDate>

#include <algorithm>

namespace {

const QString kMsgChaveListasNFe = QStringLiteral("Não foi possível salvar o registro. Tente novamente.");

// A cell's number, typed as text in the Brazilian form or set as a number. Null when it is empty;
// a text that is no number is left to the column's own check, which names it.
enum class TNumeroListasNFe { Nulo, Ilegivel, Lido };
TNumeroListasNFe numeroListasNFe(const QVariant& v, double& d)
{
    if (Colunas::Vazio(v))
        return TNumeroListasNFe::Nulo;
    if (v.typeId() == QMetaType::QString)
        return Texto::LeNumero(v.toString(), d) ? TNumeroListasNFe::Lido : TNumeroListasNFe::Ilegivel;
    bool ok = false;
    d = v.toDouble(&ok);
    return ok ? TNumeroListasNFe::Lido : TNumeroListasNFe::Ilegivel;
}

} // namespace

TListaNFe::TListaNFe(TPrepNFe& prep, const QString& sTabela, const QString& sChave, const QStringList& campos,
                     const QString& sFiltro, TTextosListaNFe textos)
    : m_prep(prep), m_cad(prep.Principal(), TDefCadastro{sTabela, sChave, campos, sChave, sFiltro}), m_sTabela(sTabela),
      m_textos(std::move(textos))
{
    m_cad.MsgChave = kMsgChaveListasNFe;
    m_cad.MsgErroBanco = kMsgChaveListasNFe;
    m_cad.AposInserir = [this](TCadastro& c) { c.DefineValor(s("CM_COD_DANFE"), m_prep.Documento().CodDanfe()); };
    // The guard speaks for itself; a blank answer refuses without a second notice.
    m_cad.AntesDeEditar = [this](TCadastro&) { return m_prep.PodeEditar() ? QString() : s(" "); };
    m_cad.AntesDeSalvar = [this](TCadastro& c) { return recusa(c); };
}

void TListaNFe::defineFiltro()
{
    m_cad.DefineParametro(s("COD"), m_prep.Documento().CodDanfe());
}

void TListaNFe::abre()
{
    defineFiltro();
    m_cad.Abre();
}

void TListaNFe::Abre()
{
    abre();
}

bool TListaNFe::Inclui()
{
    if (m_cad.Pendente() || m_prep.Documento().CodDanfe() <= 0)
        return false;
    // A row added to a document the authority holds would no longer be what it signed.
    if (!m_prep.PodeEditar())
        return false;
    return m_cad.Novo();
}

bool TListaNFe::Salva()
{
    return m_cad.Salva();
}

bool TListaNFe::Confere()
{
    if (!m_cad.Pendente())
        return true;
    const QString r = recusa(m_cad);
    if (r.isEmpty())
        return true;
    m_prep.Mensagens().Aviso(r, kAviso);
    return false;
}

bool TListaNFe::ExcluiSelecionado()
{
    IMensagens& msg = m_prep.Mensagens();
    if (m_cad.Vazio() || m_cad.Atual() < 0) {
        msg.Aviso(m_textos.sVazioUm, kAviso);
        return false;
    }
    if (!m_prep.PodeEditar() || !msg.Pergunta(m_textos.sPerguntaUm, kPergunta))
        return false;
    const bool bNova = m_cad.Estado() == TEstadoCadastro::Inserindo;
    m_cad.Cancela();
    if (!bNova && !m_cad.Exclui())
        return false;
    msg.Informacao(m_textos.sExcluidoUm, m_textos.sTituloExcluidoUm);
    return true;
}

bool TListaNFe::ExcluiTodos()
{
    IMensagens& msg = m_prep.Mensagens();
    if (m_cad.Vazio()) {
        msg.Aviso(m_textos.sVazioTodos, kAviso);
        return false;
    }
    if (!m_prep.PodeEditar() || !msg.Pergunta(m_textos.sPerguntaTodos, kPergunta))
        return false;
    m_cad.Cancela();
    ExecutaComando(m_prep.Db(), s("DELETE FROM %1 WHERE CM_COD_DANFE = ?").arg(m_sTabela), {m_prep.Documento().CodDanfe()});
    abre();
    msg.Informacao(m_textos.sExcluidosTodos, kAviso);
    return true;
}

// ---- volumes ----------------------------------------------------------------------------------

TVolumesNFe::TVolumesNFe(TPrepNFe& prep)
    : TListaNFe(prep, s("TAB_CAD_VOL"), s("CM_COD_VOL"),
                {s("CM_COD_DANFE"), s("CM_QTD_VOL"), s("CM_ESP_CIE"), s("CM_MAR_CA"), s("CM_NUM_VOL"), s("CM_PES_LIQ"),
                 s("CM_PES_BRT")},
                s("CM_COD_DANFE = :COD AND CM_COD_VOL > :ATE"),
                {s("Deseja excluir o volume selecionado?"), s("Volume excluído com sucesso."), kInformacao,
                 s("Nenhum volume para ser excluído."), s("Deseja excluir os volumes dessa NF-e?"),
                 s("Os volumes da NF-e foram excluídos com sucesso."), s("Nenhum volume para ser excluído.")})
{
}

void TVolumesNFe::defineFiltro()
{
    TListaNFe::defineFiltro();
    m_cad.DefineParametro(s("ATE"), m_iRemoverAte);
}

void TVolumesNFe::Abre()
{
    m_iRemoverAte = 0;
    abre();
}

void TVolumesNFe::MarcaRemocao()
{
    m_cad.Cancela();
    const int iCod = m_prep.Documento().CodDanfe();
    if (iCod <= 0)
        return;
    const int iUltimo =
        Sql::Primeiro(m_prep.Db(), s("SELECT COALESCE(MAX(CM_COD_VOL), 0) FROM TAB_CAD_VOL WHERE CM_COD_DANFE = ?"), {iCod}).toInt();
    m_iRemoverAte = std::max(m_iRemoverAte, iUltimo);
    abre();
}

void TVolumesNFe::GravaRemocao()
{
    if (m_iRemoverAte <= 0)
        return;
    TUnitOfWork::Exige(m_prep.Db(), "TVolumesNFe::GravaRemocao");
    ExecutaComando(m_prep.Db(), s("DELETE FROM TAB_CAD_VOL WHERE CM_COD_DANFE = ? AND CM_COD_VOL <= ?"),
                        {m_prep.Documento().CodDanfe(), m_iRemoverAte});
    m_iRemoverAte = 0;
    abre();
}

QString TVolumesNFe::recusa(const TCadastro& c) const
{
    const QString sEsc = s("\rESC para cancelar. Direito do mouse para excluir.");
    if (c.Valor(s("CM_ESP_CIE")).toString().trimmed().isEmpty())
        return s("ESPÉCIE deve ser preenchida.") + sEsc;
    double d = 0;
    if (numeroListasNFe(c.Valor(s("CM_PES_LIQ")), d) == TNumeroListasNFe::Nulo)
        return s("PESO LÍQUIDO deve ser informado.") + sEsc;
    if (numeroListasNFe(c.Valor(s("CM_PES_BRT")), d) == TNumeroListasNFe::Nulo)
        return s("PESO BRUTO deve ser informado.") + sEsc;
    const TNumeroListasNFe qtd = numeroListasNFe(c.Valor(s("CM_QTD_VOL")), d);
    if (qtd == TNumeroListasNFe::Nulo || (qtd == TNumeroListasNFe::Lido && !TCentavos::DeReais(d).Positivo()))
        return s("QUANTIDADE do volume deve ser maior que zero.") + sEsc;
    return {};
}

// ---- payments ---------------------------------------------------------------------------------

TPagamentosNFe::TPagamentosNFe(TPrepNFe& prep)
    : TListaNFe(prep, s("TAB_PGTS_NFE"), s("CM_COD_PGT_NFE"), {s("CM_COD_DANFE"), s("CM_PAR_CEL"), s("CM_DAT_VENC"), s("CM_VAL_PGT")},
                s("CM_COD_DANFE = :COD"),
                {s("Deseja excluir o pagamento selecionado?"), s("O pagamento foi excluído com sucesso"), kAviso,
                 s("Nenhum pagamento selecionado para ser excluído"), s("Deseja excluir todos pagamentos da NF-e?"),
                 s("Os pagamentos foram excluídos com sucesso."), s("Nenhum pagamento para ser excluído.")})
{
}

QString TPagamentosNFe::recusa(const TCadastro& c) const
{
    const QVariant venc = c.Valor(s("CM_DAT_VENC"));
    if (Colunas::Vazio(venc) || (venc.typeId() == QMetaType::QDate && !venc.toDate().isValid()))
        return s("A data de vencimento da parcela deve ser preenchida.\rESC para cancelar.");
    double d = 0;
    const TNumeroListasNFe valor = numeroListasNFe(c.Valor(s("CM_VAL_PGT")), d);
    // In cents: 0,004 is no payment.
    if (valor == TNumeroListasNFe::Nulo || (valor == TNumeroListasNFe::Lido && !TCentavos::DeReais(d).Positivo()))
        return s("O valor do pagamento deve ser maior que zero.\rESC para cancelar.");
    return {};
}
