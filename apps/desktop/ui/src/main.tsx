import { startApp } from "./shell/startup";
import "./styles/index.css";

startApp();
