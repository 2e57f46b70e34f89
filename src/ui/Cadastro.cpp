#include "ui/Cadastro.h"

#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/ClienteBusca.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "context/Janelas.h"
#include "context/RegrasUnicas.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <optional>

namespace {
const QString kNaoSalvouCadastro = QStringLiteral("Não foi possível salvar o registro. Tente novamente.");
const QString kJaExcluidoCadastro = QStringLiteral("Esse registro já tinha sido excluído em outra estação. A lista foi lida novamente.");
const QString kExcluidoCadastro = QStringLiteral("Esse registro não existe mais: foi excluído em outra estação. Nada foi salvo.");

bool identificadorCadastro(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return re.match(s).hasMatch();
}

// "COL", "COL DESC", "A, B ASC": columns with an optional direction.
bool ordemValida(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}(\\s+(ASC|DESC))?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    for (const QString& parte : s.split(QLatin1Char(',')))
        if (!re.match(parte.trimmed()).hasMatch())
            return false;
    return true;
}

} // namespace

bool PedeSalvarAntes(TDMPrincipal& principal, const std::function<bool()>& salva)
{
    if (!principal.Mensagens().Pergunta(QStringLiteral("Para usar essa função é preciso salvar ou cancelar as alterações feitas no "
                                                       "cadastro. Deseja salvar agora?"),
                                        QStringLiteral("Pergunta")))
        return false;
    return salva();
}

bool TentaCadastro(TDMPrincipal& principal, const std::function<void()>& acao)
{
    try {
        acao();
        return true;
    } catch (const TErroBanco& e) {
        principal.Mensagens().Erro(e.Mensagem());
        return false;
    }
}

TCadastro::TCadastro(TDMPrincipal& principal, TDefCadastro def, QObject* parent)
    : QObject(parent), MsgChave(kNaoSalvouCadastro), MsgErroBanco(kNaoSalvouCadastro),
      PerguntaFechar(QStringLiteral("Os dados do cadastro foram alterados. Deseja salvá-los?")), m_p(principal), m_def(std::move(def))
{
    bool ok = identificadorCadastro(m_def.sTabela) && identificadorCadastro(m_def.sChave)
        && (m_def.sOrdem.isEmpty() || ordemValida(m_def.sOrdem));
    for (const QString& c : m_def.campos)
        ok = ok && identificadorCadastro(c);
    for (const QString& c : m_def.somenteLeitura)
        ok = ok && identificadorCadastro(c);
    if (!ok)
        throw TErroBanco(QStringLiteral("Cadastro com nome de tabela ou coluna inválido: ") + m_def.sTabela);
}

void TCadastro::Obrigatorio(const QString& campo, const QString& mensagem)
{
    m_obrigatorios.append({campo, mensagem});
}

void TCadastro::Maiusculas(const QString& campo)
{
    m_maiusculas.append(campo);
}

void TCadastro::SemRepetir(const QString& campo, const QString& mensagem)
{
    m_unicos.append({campo, mensagem});
    Nome(campo);
}

void TCadastro::Nome(const QString& campo)
{
    if (!m_nomes.contains(campo.toUpper()))
        m_nomes << campo.toUpper();
}

void TCadastro::Rotulo(const QString& campo, const QString& titulo)
{
    m_rotulos.insert(campo.toUpper(), titulo);
}

int TCadastro::indice(const QString& campo) const
{
    if (campo.compare(m_def.sChave, Qt::CaseInsensitive) == 0)
        return 0;
    for (int i = 0; i < m_def.campos.size(); ++i)
        if (m_def.campos.at(i).compare(campo, Qt::CaseInsensitive) == 0)
            return i + 1;
    // The read-only columns come after the edited ones; the writes only go through campos.
    for (int i = 0; i < m_def.somenteLeitura.size(); ++i)
        if (m_def.somenteLeitura.at(i).compare(campo, Qt::CaseInsensitive) == 0)
            return static_cast<int>(m_def.campos.size()) + 1 + i;
    return -1;
}

QString TCadastro::lista(const QString& sep, const QString& prefixo) const
{
    QStringList r;
    for (const QString& c : m_def.campos)
        r << prefixo + c;
    return r.join(sep);
}

QVector<QVariantList> TCadastro::leLinhas(const QVariant& chave) const
{
    QStringList lidas = m_def.campos;
    lidas << m_def.somenteLeitura;
    QString sql = QStringLiteral("SELECT %1%2 FROM %3").arg(m_def.sChave, lidas.isEmpty() ? QString() : QStringLiteral(", ") + lidas.join(QStringLiteral(", ")), m_def.sTabela);
    QStringList condicoes;
    if (!m_def.sFiltro.isEmpty())
        condicoes << QStringLiteral("(") + m_def.sFiltro + QStringLiteral(")");
    if (chave.isValid())
        condicoes << m_def.sChave + QStringLiteral(" = :CHAVE_SEL");
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + (m_def.sOrdem.isEmpty() ? m_def.sChave : m_def.sOrdem);
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    for (auto it = m_def.parametros.cbegin(); it != m_def.parametros.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (chave.isValid())
        q.bindValue(QStringLiteral(":CHAVE_SEL"), chave);
    Executa(q);
    QVector<QVariantList> linhas;
    const int n = static_cast<int>(lidas.size()) + 1;
    while (q.next()) {
        QVariantList l;
        l.reserve(n);
        for (int i = 0; i < n; ++i)
            l << q.value(i);
        linhas << l;
    }
    return linhas;
}

bool TCadastro::emOrdemDeChave() const
{
    const QString ordem = m_def.sOrdem.simplified();
    return ordem.isEmpty() || ordem.compare(m_def.sChave, Qt::CaseInsensitive) == 0
        || ordem.compare(m_def.sChave + QStringLiteral(" ASC"), Qt::CaseInsensitive) == 0;
}

bool TCadastro::ReleLinha(int chave)
{
    if (!emOrdemDeChave()) {
        // Another order: the row's place is only known among every row.
        Abre();
        for (int i = 0; i < m_linhas.size(); ++i)
            if (m_linhas.at(i).at(0).toInt() == chave)
                return Posiciona(i);
        return false;
    }
    const QVector<QVariantList> lida = leLinhas(chave);
    Cancela();
    const auto pos = std::lower_bound(m_linhas.begin(), m_linhas.end(), chave,
                                      [](const QVariantList& l, int k) { return l.at(0).toInt() < k; });
    const int i = static_cast<int>(pos - m_linhas.begin());
    const bool guardada = pos != m_linhas.end() && pos->at(0).toInt() == chave;
    if (lida.isEmpty()) {
        if (guardada) {
            m_linhas.remove(i);
            if (m_atual >= m_linhas.size())
                m_atual = static_cast<int>(m_linhas.size()) - 1;
            emit LinhasMudaram();
            emit EstadoMudou();
        }
        return false;
    }
    if (guardada)
        m_linhas[i] = lida.first();
    else
        m_linhas.insert(i, lida.first());
    m_atual = i;
    emit LinhasMudaram();
    emit EstadoMudou();
    return true;
}

void TCadastro::Abre()
{
    const int manter = Pendente() ? (m_estado == TEstadoCadastro::Editando ? Chave() : -1) : Chave();
    const QVector<QVariantList> linhas = leLinhas();
    m_linhas = linhas;
    m_buffer.clear();
    m_estado = TEstadoCadastro::Navegando;
    m_atual = m_linhas.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (manter > 0 && m_linhas.at(i).at(0).toInt() == manter)
            m_atual = i;
    emit LinhasMudaram();
    emit EstadoMudou();
}

void TCadastro::Rele()
{
    if (!Pendente()) {
        Abre();
        return;
    }
    const bool inserindo = m_estado == TEstadoCadastro::Inserindo;
    const int chave = inserindo ? -1 : Chave();
    const bool modificado = m_modificado;
    const QVariantList digitado = m_buffer;
    const QVariantList gravado = inserindo ? QVariantList() : m_linhas.value(m_atual);
    Abre();
    if (inserindo ? !Novo() : Chave() != chave || !Edita())
        return;
    for (int i = 1; i < digitado.size() && i < m_buffer.size(); ++i)
        if (inserindo || digitado.at(i) != gravado.value(i))
            m_buffer[i] = digitado.at(i);
    m_modificado = modificado;
    emit ValorMudou(m_atual);
}

int TCadastro::Quantidade() const
{
    return m_linhas.size() + (m_estado == TEstadoCadastro::Inserindo ? 1 : 0);
}

QVariant TCadastro::ValorEm(int linha, const QString& campo) const
{
    const int i = indice(campo);
    if (i < 0 || linha < 0 || linha >= Quantidade())
        return {};
    if (linha == m_atual && Pendente())
        return m_buffer.value(i);
    return m_linhas.at(linha).value(i);
}

QVariant TCadastro::Valor(const QString& campo) const
{
    return ValorEm(m_atual, campo);
}

int TCadastro::ChaveEm(int linha) const
{
    if (linha < 0 || linha >= m_linhas.size())
        return -1;
    return m_linhas.at(linha).at(0).toInt();
}

int TCadastro::Chave() const
{
    return ChaveEm(m_atual);
}

bool TCadastro::Editavel(int linha) const
{
    if (linha < 0 || linha >= Quantidade())
        return false;
    if (linha == m_atual && Pendente())
        return true;
    return bAutoEdita;
}

bool TCadastro::DefineValor(const QString& campo, const QVariant& valor)
{
    const int i = indice(campo);
    if (i <= 0 || m_atual < 0)
        return false;
    if (!Pendente()) {
        if (!bAutoEdita || !Edita())
            return false;
    }
    m_buffer[i] = valor;
    m_modificado = true;
    emit ValorMudou(m_atual);
    return true;
}

bool TCadastro::deixa()
{
    if (!Pendente())
        return true;
    if (!m_modificado) {
        Cancela();
        return true;
    }
    return Salva();
}

bool TCadastro::Novo()
{
    if (!deixa())
        return false;
    m_buffer = QVariantList();
    for (int i = 0; i <= m_def.campos.size() + m_def.somenteLeitura.size(); ++i)
        m_buffer << QVariant();
    m_buffer[0] = -1;
    m_estado = TEstadoCadastro::Inserindo;
    m_atual = m_linhas.size();
    if (AposInserir)
        AposInserir(*this);
    m_modificado = false;
    emit LinhasMudaram();
    emit EstadoMudou();
    return true;
}

bool TCadastro::Edita()
{
    if (m_estado == TEstadoCadastro::Navegando) {
        if (m_atual < 0 || m_atual >= m_linhas.size())
            return false;
        if (AntesDeEditar) {
            m_recusa.clear();
            m_campoRecusa.clear();
            const QString r = AntesDeEditar(*this);
            if (!r.isEmpty())
                return recusa(r);
        }
        m_buffer = m_linhas.at(m_atual);
        m_estado = TEstadoCadastro::Editando;
        m_modificado = false;
        emit EstadoMudou();
    }
    return true;
}

void TCadastro::Cancela()
{
    if (!Pendente())
        return;
    const bool inserindo = m_estado == TEstadoCadastro::Inserindo;
    m_estado = TEstadoCadastro::Navegando;
    m_buffer.clear();
    if (inserindo) {
        m_atual = m_linhas.isEmpty() ? -1 : m_linhas.size() - 1;
        emit LinhasMudaram();
    } else {
        emit ValorMudou(m_atual);
    }
    emit EstadoMudou();
}

bool TCadastro::recusa(const QString& texto, const QString& campo)
{
    m_recusa = texto;
    m_campoRecusa = campo;
    if (!texto.trimmed().isEmpty())
        m_p.Mensagens().Aviso(texto, TituloAviso);
    return false;
}

bool TCadastro::Salva()
{
    if (!Pendente())
        return true;
    m_recusa.clear();
    m_campoRecusa.clear();
    m_erroBanco.clear();
    for (const TObrigatorio& o : std::as_const(m_obrigatorios)) {
        const int i = indice(o.campo);
        if (i > 0 && Colunas::Vazio(m_buffer.value(i)))
            return recusa(o.mensagem, o.campo);
    }
    for (const QString& c : std::as_const(m_maiusculas)) {
        const int i = indice(c);
        if (i > 0 && !m_buffer.at(i).isNull()) {
            m_buffer[i] = m_buffer.at(i).toString().toUpper();
            emit ValorMudou(m_atual);
        }
    }
    if (AntesDeSalvar) {
        m_campoHook.clear();
        const QString r = AntesDeSalvar(*this);
        if (!r.isEmpty())
            return recusa(r, m_campoHook);
    }
    for (int i = 1; i < m_buffer.size() && i <= m_def.campos.size(); ++i) {
        const QString& c = m_def.campos.at(i - 1);
        const Colunas::TResultado r =
            Colunas::Verifica(m_p.DBAUTO(), m_def.sTabela, c, m_buffer.at(i), m_rotulos.value(c.toUpper()),
                              m_nomes.contains(c.toUpper()) ? Colunas::TRegra::Nome : Colunas::TRegra::Nenhuma);
        if (!r.bAceito)
            return recusa(r.sMensagem, c);
        // A number typed as text goes as the number it reads as.
        if (r.valor.isValid() && r.valor != m_buffer.at(i)) {
            m_buffer[i] = r.valor;
            emit ValorMudou(m_atual);
        }
    }
    for (const TObrigatorio& u : std::as_const(m_unicos)) {
        const int i = indice(u.campo);
        if (i > 0 && outraLinhaCom(u.campo, m_buffer.at(i), false, false))
            return recusa(u.mensagem, u.campo);
    }
    if (AntesDeGravar)
        AntesDeGravar(*this);
    {
        // The row and what AposGravar writes with it: all or nothing.
        std::optional<TUnitOfWork> unidade;
        if (AposGravar)
            unidade.emplace(m_p.DBAUTO());
        lembraAntesDeGravar();
        if (!grava())
            return false;
        if (AposGravar) {
            AposGravar(*this);
            unidade->Confirma();
        }
    }
    const int chave = m_ultimaChave;
    m_estado = TEstadoCadastro::Navegando;
    m_buffer.clear();
    // Committed already (no unit of a caller open): a connection lost while the row is read back
    // says it was kept, never that it failed. Inside a caller's unit the read fails the unit.
    const auto rele = [&] {
        if (bReleSoGravada) {
            ReleLinha(chave);
        } else {
            // Reload on the saved row: the order may have placed it elsewhere.
            m_atual = -1;
            Abre();
            for (int i = 0; i < m_linhas.size(); ++i)
                if (m_linhas.at(i).at(0).toInt() == chave && m_atual != i) {
                    m_atual = i;
                    emit EstadoMudou();
                }
        }
        if (AposSalvar)
            AposSalvar(*this);
    };
    if (TUnitOfWork::Aberta(m_p.DBAUTO()))
        rele();
    else
        TUnitOfWork::ReleAposConfirmar(rele, m_p.Mensagens(), QStringLiteral("O registro foi salvo."));
    return true;
}

void TCadastro::lembraAntesDeGravar()
{
    // Saved inside a unit that then rolls back (the connection lost at the commit), the row was
    // never kept: the register goes back to the pending row as typed, without its key, so the
    // next save writes it again instead of updating nothing or telling it saved.
    TUnitOfWork::AoDesfazer(m_p.DBAUTO(), [eu = QPointer<TCadastro>(this), linhas = m_linhas, buffer = m_buffer, atual = m_atual,
                                           estado = m_estado, chave = m_ultimaChave, modificado = m_modificado] {
        if (!eu)
            return;
        eu->m_linhas = linhas;
        eu->m_buffer = buffer;
        eu->m_atual = atual;
        eu->m_estado = estado;
        eu->m_ultimaChave = chave;
        eu->m_modificado = modificado;
        // Told once the rollback is over: a window reading its controls again may touch the database.
        QMetaObject::invokeMethod(eu, [eu] {
            if (eu) {
                emit eu->LinhasMudaram();
                emit eu->EstadoMudou();
            }
        }, Qt::QueuedConnection);
    });
}

bool TCadastro::grava()
{
    auto vincula = [this](QSqlQuery& q) {
        for (int i = 0; i < m_def.campos.size(); ++i)
            q.bindValue(QStringLiteral(":C%1").arg(i), m_buffer.at(i + 1));
    };
    if (m_estado == TEstadoCadastro::Inserindo) {
        QStringList marcas;
        for (int i = 0; i < m_def.campos.size(); ++i)
            marcas << QStringLiteral(":C%1").arg(i);
        const QString sql = QStringLiteral("INSERT INTO %1 (%2%3) VALUES (:CHAVE%4)")
                                .arg(m_def.sTabela, m_def.sChave,
                                     m_def.campos.isEmpty() ? QString() : QStringLiteral(", ") + lista(QStringLiteral(", ")),
                                     marcas.isEmpty() ? QString() : QStringLiteral(", ") + marcas.join(QStringLiteral(", ")));
        QVariantMap valores;
        for (int i = 0; i < m_def.campos.size(); ++i)
            valores.insert(QStringLiteral("C%1").arg(i), m_buffer.at(i + 1));
        QString erro;
        QSqlError recusada;
        const int chave = InsereLinha ? InsereLinha(colunasGravadas(), &erro, &recusada)
                                      : RegrasUnicas::InsereIncrementa(m_p, m_def.sTabela, m_def.sChave, sql, valores, &erro, &recusada);
        if (const TObrigatorio* guarda = chave <= 0 && recusada.isValid() ? guardaRecusada(recusada) : nullptr)
            return recusa(guarda->mensagem, guarda->campo);
        if (chave <= 0) {
            // Incrementa failing gives -1 before the post is tried: a key refusal like 0.
            if (erro.isEmpty() || erro == kNaoSalvouCadastro)
                return recusa(MsgChave);
            m_erroBanco = erro;
            return recusa(MsgErroBanco);
        }
        m_buffer[0] = chave;
        m_ultimaChave = chave;
        return true;
    }
    QStringList sets;
    for (int i = 0; i < m_def.campos.size(); ++i)
        sets << QStringLiteral("%1 = :C%2").arg(m_def.campos.at(i)).arg(i);
    if (sets.isEmpty()) {
        m_ultimaChave = m_buffer.at(0).toInt();
        return true;
    }
    if (AlteraLinha) {
        try {
            AlteraLinha(m_buffer.at(0).toInt(), colunasGravadas());
        } catch (const TErroBanco& e) {
            m_erroBanco = e.Mensagem();
            return recusa(MsgErroBanco);
        }
        m_ultimaChave = m_buffer.at(0).toInt();
        return true;
    }
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :CHAVE").arg(m_def.sTabela, sets.join(QStringLiteral(", ")), m_def.sChave));
    vincula(q);
    q.bindValue(QStringLiteral(":CHAVE"), m_buffer.at(0));
    if (!q.exec()) {
        if (const TObrigatorio* guarda = guardaRecusada(q.lastError()))
            return recusa(guarda->mensagem, guarda->campo);
        m_erroBanco = TErroBanco::texto(q.lastError());
        return recusa(MsgErroBanco);
    }
    // Removed at another station meanwhile: an update of nothing saved nothing.
    if (q.numRowsAffected() != 1)
        return recusa(kExcluidoCadastro);
    m_ultimaChave = m_buffer.at(0).toInt();
    return true;
}

TCadastro::TColunasCadastro TCadastro::colunasGravadas() const
{
    TColunasCadastro r;
    for (int i = 0; i < m_def.campos.size(); ++i)
        r.append({m_def.campos.at(i), m_buffer.at(i + 1)});
    return r;
}

const TCadastro::TObrigatorio* TCadastro::guardaRecusada(const QSqlError& erro) const
{
    const QString indice = RegrasUnicas::IndiceRecusado(erro);
    if (indice.isEmpty() || m_unicos.isEmpty())
        return nullptr;
    // The index of a column that may not repeat holds the column itself or its key column.
    const QStringList colunas = RegrasUnicas::ColunasDoIndice(m_p.DBAUTO(), indice);
    for (const TObrigatorio& u : m_unicos) {
        const QString campo = u.campo.toUpper();
        if (colunas == QStringList{campo} || colunas == QStringList{RegrasUnicas::ColunaChave(campo)})
            return &u;
    }
    return nullptr;
}

bool TCadastro::OutraLinhaCom(const QString& campo, const QVariant& valor, bool bMaiusculas) const
{
    return outraLinhaCom(campo, valor, bMaiusculas, true);
}

bool TCadastro::outraLinhaCom(const QString& campo, const QVariant& valor, bool bMaiusculas, bool bSoDoFiltro) const
{
    if (indice(campo) < 0)
        return false;
    const bool inserindo = m_estado == TEstadoCadastro::Inserindo;
    const bool filtra = bSoDoFiltro && !m_def.sFiltro.isEmpty();
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE %2 = :VALOR%3%4")
                       .arg(m_def.sTabela, bMaiusculas ? QStringLiteral("UPPER(%1)").arg(campo) : campo,
                            inserindo ? QString() : QStringLiteral(" AND %1 <> :CHAVE").arg(m_def.sChave),
                            filtra ? QStringLiteral(" AND (") + m_def.sFiltro + QLatin1Char(')') : QString())))
        throw TErroBanco(q.lastError());
    q.bindValue(QStringLiteral(":VALOR"), valor);
    if (!inserindo)
        q.bindValue(QStringLiteral(":CHAVE"), Chave());
    if (filtra)
        for (auto it = m_def.parametros.cbegin(); it != m_def.parametros.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
    Executa(q);
    return q.next();
}

bool TCadastro::Exclui()
{
    if (Pendente() || m_atual < 0 || m_atual >= m_linhas.size())
        return false;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = :CHAVE").arg(m_def.sTabela, m_def.sChave));
    q.bindValue(QStringLiteral(":CHAVE"), m_linhas.at(m_atual).at(0));
    if (!q.exec()) {
        m_erroBanco = TErroBanco::texto(q.lastError());
        m_p.Mensagens().Erro(m_erroBanco);
        return false;
    }
    const bool bApagou = q.numRowsAffected() > 0;
    const int depois = m_atual + 1 < m_linhas.size() ? ChaveEm(m_atual + 1) : ChaveEm(m_atual - 1);
    m_atual = -1;
    m_linhas.clear();
    Abre();
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas.at(i).at(0).toInt() == depois)
            m_atual = i;
    emit EstadoMudou();
    // Removed at another station first: this delete reached nothing, and no caller tells a success.
    if (!bApagou) {
        m_p.Mensagens().Aviso(kJaExcluidoCadastro, TituloAviso);
        return false;
    }
    return true;
}

bool TCadastro::ExcluiSemUso(const QString& sTabelaUso, const QString& sColunaUso, const QString& sMsgUso,
                             const QString& sPergunta, const QString& sMsgExcluido)
{
    if (Pendente() || Chave() < 0 || m_atual >= m_linhas.size())
        return false;
    if (!identificadorCadastro(sTabelaUso) || !identificadorCadastro(sColunaUso))
        throw TErroBanco(QStringLiteral("Nome de tabela ou coluna inválido: ") + sTabelaUso);
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :CHAVE").arg(sTabelaUso, sColunaUso));
    q.bindValue(QStringLiteral(":CHAVE"), Chave());
    Executa(q);
    if (q.next() && q.value(0).toInt() > 0) {
        m_p.Mensagens().Aviso(sMsgUso, QStringLiteral("Aviso"));
        return false;
    }
    if (!m_p.Mensagens().Pergunta(sPergunta, QStringLiteral("Pergunta")) || !Exclui())
        return false;
    m_p.Mensagens().Informacao(sMsgExcluido, QStringLiteral("Informação"));
    return true;
}

bool TCadastro::Fecha()
{
    if (!Pendente())
        return true;
    if (!m_modificado) {
        Cancela();
        return true;
    }
    if (m_p.Mensagens().Pergunta(PerguntaFechar, QStringLiteral("Pergunta")))
        return Salva();
    Cancela();
    return true;
}

bool TCadastro::Posiciona(int linha)
{
    if (linha == m_atual)
        return true;
    if (linha < 0 || linha >= Quantidade())
        return false;
    if (Pendente()) {
        if (!deixa())
            return false;
        // Saving reloads and may reorder; the row asked for is taken among the stored ones.
        if (linha >= m_linhas.size())
            return false;
    }
    m_atual = linha;
    emit EstadoMudou();
    return true;
}

bool TCadastro::Primeiro()
{
    return Posiciona(0);
}

bool TCadastro::Ultimo()
{
    return Posiciona(Quantidade() - 1);
}

bool TCadastro::Anterior()
{
    return m_atual > 0 && Posiciona(m_atual - 1);
}

bool TCadastro::Proximo()
{
    return m_atual + 1 < Quantidade() && Posiciona(m_atual + 1);
}

int BuscaClienteDoFiltro(TDMPrincipal& principal, QWidget* janela)
{
    const std::optional<TClienteBusca> c = ClienteBusca::Escolhe(principal, janela, {{"bGeral", true}, {"bBalcao", false}}, true);
    return c ? c->iCodCli : -1;
}
