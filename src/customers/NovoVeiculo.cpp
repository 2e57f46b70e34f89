/*
 * Collects new vehicles (maker, model, version) in memory and writes them to the database in one
 * go. The Usa... methods set the current maker and model, with a code for an existing one and -1
 * for a new one; Adiciona joins them with a version and appends the result to itens; Concluir
 * saves the whole list through grava. Maker, model and version must be given in that order,
 * because each duplicate check relies on the codes set before it.
 */
#include "customers/NovoVeiculo.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

namespace {


} // namespace

QString TVeiculo::Exibicao() const
{
    return sMontadora + s("  >  ") + sModelo + s("  >  ") + sVersao;
}

// Accepts the combo's code as a number or as text, so " 12 " gives 12. Empty or non-numeric values
// fail, and so does -1, the mark for "new". Callers pass a local variable, so a refusal leaves
// their fields as they were.
bool TNovoVeiculo::codigoCombo(const QVariant& codigo, int& iCod) const
{
    bool ok = false;
    iCod = codigo.toString().trimmed().toInt(&ok);
    return ok && iCod != -1;
}

bool TNovoVeiculo::UsaMontadoraExistente(const QVariant& codigo, const QString& sNome)
{
    int cod = -1;
    if (!codigoCombo(codigo, cod)) {
        m_p.Mensagens().Informacao(s("Selecione uma montadora existente. Caso seja uma nova montadora, informe no campo abaixo."),
                                   s("Informação"));
        return false;
    }
    iCodMontadora = cod;
    sMontadora = sNome;
    return true;
}

// sNome comes back cleaned, even when it is refused, so the caller holds the same text that is
// compared and kept.
bool TNovoVeiculo::UsaMontadoraNova(QString& sNome)
{
    sNome = TVeiculosSistema::LimpaNome(sNome);
    if (sNome.isEmpty()) {
        m_p.Mensagens().Aviso(s("Necessário informar o nome da nova MONTADORA."), kAviso);
        return false;
    }
    if (m_vs.TemMontadora(sNome)) {
        m_p.Mensagens().Aviso(s("A montadora informada como nova já existe. Não são permitidas repetições."), kAviso);
        return false;
    }
    // No row is made yet: -1 tells grava to find or insert the maker by its name.
    iCodMontadora = -1;
    sMontadora = sNome;
    return true;
}

bool TNovoVeiculo::UsaModeloExistente(const QVariant& codigo, const QString& sNome)
{
    int cod = -1;
    if (!codigoCombo(codigo, cod)) {
        m_p.Mensagens().Informacao(s("Selecione um modelo existente. Caso seja um novo modelo, informe no campo abaixo."),
                                   s("Informação"));
        return false;
    }
    iCodModelo = cod;
    sModelo = sNome;
    return true;
}

bool TNovoVeiculo::UsaModeloNovo(QString& sNome)
{
    sNome = TVeiculosSistema::LimpaNome(sNome);
    if (sNome.isEmpty()) {
        m_p.Mensagens().Aviso(s("Necessário informar a descrição do novo MODELO."), kAviso);
        return false;
    }
    // A new maker has no models yet; an existing one is searched.
    if (iCodMontadora > 0 && m_vs.TemModelo(iCodMontadora, sNome)) {
        m_p.Mensagens().Aviso(s("O modelo informado como novo já existe. Não são permitidas repetições."), kAviso);
        return false;
    }
    iCodModelo = -1;
    sModelo = sNome;
    return true;
}

// Only the database is searched here, and only when both maker and model already exist. The same
// version added twice to the list is accepted; grava leaves the second out and counts it in
// iRepetidas.
bool TNovoVeiculo::Adiciona(QString& sVersao)
{
    sVersao = TVeiculosSistema::LimpaNome(sVersao);
    if (sVersao.isEmpty()) {
        m_p.Mensagens().Aviso(s("Necessário informar a descrição da nova VERSAO."), kAviso);
        return false;
    }
    if (iCodMontadora > 0 && iCodModelo > 0 && m_vs.TemVersao(iCodMontadora, iCodModelo, sVersao)) {
        m_p.Mensagens().Aviso(s("A versão informada como nova já existe. Não são permitidas repetições."), kAviso);
        return false;
    }
    // The current maker and model stay set, so further versions of the same model can be added one
    // after another.
    itens.append(TVeiculo(sMontadora, iCodMontadora, sModelo, iCodModelo, sVersao));
    return true;
}

// Runs inside Concluir's unit of work and reports failure by throwing. Three different versions of
// one new model of a new maker give 1 maker, 1 model and 3 versions.
TNovoVeiculo::TResumo TNovoVeiculo::grava()
{
    TResumo r;
    // A negative key means the insert failed; throwing ends the walk, so no later row is built on
    // a missing key.
    auto insere = [this](const QString& tabela, const QString& coluna, const QString& sql, const QVariantMap& valores) {
        QString erro;
        const int chave = m_p.InsereIncrementa(tabela, coluna, sql, valores, &erro);
        if (chave < 0)
            throw TErroBanco(erro);
        return chave;
    };
    for (const TVeiculo& v : std::as_const(itens)) {
        // Looked up by name each time, so the items of a new maker or model after the first use
        // the row made for the first.
        int mont = v.iCodMontadora;
        if (mont <= 0) {
            mont = m_vs.CodigoMontadora(v.sMontadora);
            if (mont == -1) {
                mont = insere(s("TAB_MONTADORA"), s("CM_COD_MONTADORA"),
                              s("INSERT INTO TAB_MONTADORA (CM_COD_MONTADORA, CM_MONTADORA) VALUES (:CHAVE, :NOME)"),
                              {{s("NOME"), v.sMontadora}});
                ++r.iMontadoras;
            }
        }
        int mod = v.iCodModelo;
        if (mod <= 0) {
            mod = m_vs.CodigoModelo(mont, v.sModelo);
            if (mod == -1) {
                mod = insere(s("TAB_MODELO_VEICULO"), s("CM_COD_MODELO"),
                             s("INSERT INTO TAB_MODELO_VEICULO (CM_COD_MODELO, CM_MODELO, CM_COD_MONTADORA) "
                               "VALUES (:CHAVE, :NOME, :MONT)"),
                             {{s("NOME"), v.sModelo}, {s("MONT"), mont}});
                ++r.iModelos;
            }
        }
        // Tested once the maker and model codes are settled, since both are needed for the search.
        // A repeated version is counted and skipped, and the rest of the list still goes in.
        if (m_vs.TemVersao(mont, mod, v.sVersao)) {
            ++r.iRepetidas;
            continue;
        }
        // The version goes in before the vehicle, whose row carries the version's new key.
        const int ver = insere(s("TAB_VERSAO_VEICULO"), s("CM_COD_VERSAO"),
                               s("INSERT INTO TAB_VERSAO_VEICULO (CM_COD_VERSAO, CM_COD_MODELO, CM_COD_MONTADORA, CM_VERSAO) "
                                 "VALUES (:CHAVE, :MOD, :MONT, :NOME)"),
                               {{s("MOD"), mod}, {s("MONT"), mont}, {s("NOME"), v.sVersao}});
        insere(s("TAB_VEICULOS"), s("CM_COD_VEICULO"),
               s("INSERT INTO TAB_VEICULOS (CM_COD_VEICULO, CM_COD_MONTADORA, CM_COD_MODELO, CM_COD_VERSAO, CM_TIPO_VEICULO) "
                 "VALUES (:CHAVE, :MONT, :MOD, :VER, 'CUSTOM')"),
               {{s("MONT"), mont}, {s("MOD"), mod}, {s("VER"), ver}});
        ++r.iVersoes;
    }
    return r;
}

bool TNovoVeiculo::Concluir(TResumo* resumo)
{
    if (itens.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum veículo a ser cadastrado."), kAviso);
        return false;
    }
    TResumo r;
    // An error leaves the block before Confirma is reached, so the items are not confirmed in
    // part. The list itself is kept, and resumo is filled only on success.
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        r = grava();
        uow.Confirma();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    if (resumo)
        *resumo = r;
    m_p.Mensagens().Aviso(TextoResumo(r), kAviso);
    return true;
}

// Counts of zero are left out: 1 maker, 1 model and 3 versions give three lines under the heading
// and no sentence about repeats.
QString TNovoVeiculo::TextoResumo(const TResumo& r)
{
    QString t = s("Foram cadastrados\n");
    if (r.iMontadoras > 0)
        t += QString::number(r.iMontadoras) + s(" montadora\n");
    if (r.iModelos > 0)
        t += QString::number(r.iModelos) + s(" modelo\n");
    if (r.iVersoes > 0)
        t += QString::number(r.iVersoes) + s(" versões\n");
    if (r.iRepetidas > 0)
        t += QString::number(r.iRepetidas) + s(" versões não foram cadastradas por motivo de repetição.");
    return t;
}
