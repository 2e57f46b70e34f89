#include "products/CadProd.h"

#include "shell/DMPrincipal.h"

// First cut: the interface the register window builds on; the rules follow.

TCadProd::TCadProd(TDMPrincipal& principal) : m_p(principal) {}

bool TCadProd::Abre(int iCodEst) { m_codAberto = iCodEst; return false; }
int TCadProd::Codigo() const { return m_linha.isEmpty() ? 0 : m_linha.value(QStringLiteral("CM_COD_EST")).toInt(); }
QVariant TCadProd::Valor(const QString& coluna) const { return m_linha.isEmpty() ? QVariant() : m_linha.value(coluna); }
bool TCadProd::Inativo() const { return Texto(QStringLiteral("CM_STA_TUS")) == QLatin1String("IN"); }
QString TCadProd::Fabricante() const { return {}; }
QString TCadProd::NomeLocal() const { return {}; }
bool TCadProd::DefineCampo(const QString&, const QVariant&) { return false; }
bool TCadProd::Insere(const QString&) { return false; }
bool TCadProd::Edita() { return false; }
bool TCadProd::Salva() { return false; }
void TCadProd::Cancela() {}
void TCadProd::AtualizarRede() {}
bool TCadProd::PedeSalvar() { return true; }
bool TCadProd::VerificaSalvar() { return true; }
bool TCadProd::CodigoRepetido(const QString&, const QString&) { return false; }
void TCadProd::LeLimites() {}
void TCadProd::AbreInicial() {}
void TCadProd::Primeiro() {}
void TCadProd::Ultimo() {}
void TCadProd::Anterior() {}
void TCadProd::Proximo() {}
bool TCadProd::MostraVenda2() { return false; }
bool TCadProd::LocalAutomatico() { return false; }
bool TCadProd::PodeCadInsumo() { return false; }
void TCadProd::DefinePermissoes() {}
bool TCadProd::AlternaCompra() { return bMostraCompra; }
QString TCadProd::MsgCampoCalculado() { return {}; }
bool TCadProd::ClicaReservado() { return false; }
bool TCadProd::UsaLocal(int) { return false; }
bool TCadProd::LimpaLocal() { return false; }
bool TCadProd::AlteraModoLocal(bool) { return false; }
bool TCadProd::MostraSubgrupo() const { return false; }
bool TCadProd::MudaStatus() { return false; }
TCadProd::TPrecos TCadProd::Cadeia(TCampoPreco, double, TPrecos p, bool* ok, QString*) { if (ok) *ok = true; return p; }
double TCadProd::RecalcValCusto(double c, double) { return c; }
double TCadProd::RecalcValVenda(double c, double) { return c; }
double TCadProd::RecalcValVenda2(double v, double) { return v; }
TCadProd::TPrecos TCadProd::RecalcProd(TPrecos p) { return p; }
TCadProd::TPrecos TCadProd::Precos() const { return {}; }
TCadProd::TPrecos TCadProd::SaiPreco(TCampoPreco, double, bool* ok) { if (ok) *ok = false; return {}; }
QString TCadProd::AvisoSemPermissao(TCampoPreco) { return {}; }
bool TCadProd::Duplica(const QString&) { return false; }
QList<TItemCadProd> TCadProd::Fabricantes() const { return {}; }
QList<TItemCadProd> TCadProd::Grupos() const { return {}; }
QList<TItemCadProd> TCadProd::Subgrupos(const QVariant&) const { return {}; }
QList<TItemCadProd> TCadProd::Localizacoes() const { return {}; }
QList<TItemCadProd> TCadProd::GenerosItem() const { return {}; }
QStringList TCadProd::Unidades() const { return {}; }
